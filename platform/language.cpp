// SPDX-License-Identifier: MIT
#include "platform/language.h"

#include "platform/settings.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace platform {

namespace {

// Switches the interface language by swapping two shared translators loaded from resources, and
// keeps the user's choice as a language code under one settings key. Switching and remembering are
// separate: useLanguage stores nothing.
const QString kSettingKey = QStringLiteral("language");

QString code(core::Language language)
{
    const std::string_view text = core::languageCode(language);
    // The size is passed because a string_view need not end in a NUL.
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Qt's translation of its own texts and the program's; the program's texts are
// written in Polish, so Polish needs only Qt's.
struct Translators {
    QTranslator qt;
    QTranslator program;
};

Translators& translators()
{
    static Translators installed;
    return installed;
}

}  // namespace

void useLanguage(core::Language language)
{
    core::setLanguage(language);
    Translators& t = translators();
    // Both come out first, so switching to Polish leaves no earlier program catalogue active, and
    // neither translator is installed twice.
    QCoreApplication::removeTranslator(&t.program);
    QCoreApplication::removeTranslator(&t.qt);
    if (t.qt.load(QStringLiteral(":/translations/qtbase_") + code(language) + QStringLiteral(".qm")))
        QCoreApplication::installTranslator(&t.qt);
    // Installed after Qt's catalogue, so it is searched first.
    if (language != core::Language::Polish &&
        t.program.load(QStringLiteral(":/translations/nity_") + code(language) + QStringLiteral(".qm")))
        QCoreApplication::installTranslator(&t.program);
}

std::optional<core::Language> rememberedLanguage()
{
    return core::languageFromCode(setting(kSettingKey).toString().toStdString());
}

void rememberLanguage(core::Language language) { setSetting(kSettingKey, code(language)); }

}  // namespace platform
