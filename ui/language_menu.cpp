// SPDX-License-Identifier: MIT
#include "language_menu.h"

#include "platform/language.h"

#include <QActionGroup>
#include <QMenu>

// Adds a submenu with one checkable action per language to the given menu. The language in use
// starts checked, the group keeps one choice at a time, and choosing an entry applies the language
// and stores it.
void addLanguageMenu(QMenu& menu)
{
    // Named in both languages and each language in its own: found whichever is in use.
    QMenu* languages = menu.addMenu(QStringLiteral("Język / Language"));
    languages->setObjectName(QStringLiteral("languageMenu"));
    auto* group = new QActionGroup(languages);
    for (const auto& [language, name, id] :
         {std::tuple{core::Language::Polish, "Polski", "languagePolish"},
          std::tuple{core::Language::English, "English", "languageEnglish"}}) {
        QAction* action = languages->addAction(QString::fromUtf8(name));
        action->setObjectName(QString::fromLatin1(id));
        action->setCheckable(true);
        action->setChecked(core::language() == language);
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, action, [language = language] {
            // Choosing the language already in use, say after a start with --lang en, switches
            // nothing but still stores it.
            if (core::language() != language) platform::useLanguage(language);
            platform::rememberLanguage(language);
        });
    }
}
