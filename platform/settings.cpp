// SPDX-License-Identifier: MIT
#include "settings.h"

#include "native_path.h"
#include "core/box_text.h"
#include "core/file_reading.h"
#include "core/safe_file.h"
#include "core/texts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <optional>

namespace platform {

namespace {

// Qt's INI format is kept, but Qt never opens the settings file itself (it
// would wait on a FIFO and write through a link to a device): the file is read
// by the core's bounded reader into a private copy that QSettings works on, and
// each change is written back whole by the core's safe writer. A file that
// cannot be read is never written either: the program keeps its defaults.
class Store {
public:
    Store()
        : path_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QStringLiteral("/nity/nity.conf")),
          copyPath_(folder_.filePath(QStringLiteral("nity.conf")))
    {
    }

    // The settings as the file holds them now: read again when it has changed
    // since it was last read or written (as QSettings itself would).
    QSettings& settings()
    {
        if (!settings_ || (!refused_ && stamp() != seen_)) {
            settings_.reset();
            QFile::remove(copyPath_);
            seen_ = stamp();
            fillCopy();
            settings_ = std::make_unique<QSettings>(copyPath_, QSettings::IniFormat);
        }
        return *settings_;
    }

    // Writes the changed settings back, unless the file was refused.
    void save()
    {
        settings_->sync();
        if (refused_) return;
        core::FileReading copy = core::readFileBounded(nativePath(copyPath_), kSettingsLimit);
        if (const auto* failure = std::get_if<core::ReadFailure>(&copy)) {
            if (failure->kind != core::ReadFailure::Kind::Missing) {  // QSettings leaves no copy of no settings
                refuse(core::Text::SettingsNotWritten, core::describe(*failure));
                return;
            }
            copy = std::string();
        }
        QDir().mkpath(QFileInfo(path_).absolutePath());
        if (const auto failure = core::writeFileAtomically(nativePath(path_), std::get<std::string>(copy)))
            refuse(core::Text::SettingsNotWritten, core::describe(*failure));
        seen_ = stamp();
    }

private:
    // The copy holds the file's bytes, when there is a file to read.
    void fillCopy()
    {
        core::FileReading file = core::readFileBounded(nativePath(path_), kSettingsLimit);
        if (const auto* failure = std::get_if<core::ReadFailure>(&file)) {
            if (failure->kind != core::ReadFailure::Kind::Missing)
                refuse(core::Text::SettingsNotRead, core::describe(*failure));
            return;
        }
        // The copy is this run's own, in a fresh folder only the user may enter.
        if (!folder_.isValid()) {
            refuse(core::Text::SettingsNotRead, folder_.errorString().toStdString());
        } else if (const auto failure = core::writeFileAtomically(nativePath(copyPath_), std::get<std::string>(file))) {
            refuse(core::Text::SettingsNotRead, core::describe(*failure));
        }
    }

    // Once per run on stderr; from then on the file is left alone.
    void refuse(core::Text what, const std::string& reason)
    {
        if (refused_) return;
        refused_ = true;
        // Echoed as the calculator echoes a name on its stderr.
        const std::string name = core::lineEscaped(QDir::toNativeSeparators(path_).toStdString());
        std::fprintf(stderr, "%s\n", core::filled(what, {name, core::lineEscaped(reason)}).c_str());
        std::fflush(stderr);
    }

    // What tells a changed file: whether it is there, its time and size.
    struct Stamp {
        bool exists = false;
        QDateTime modified;
        qint64 size = -1;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    Stamp stamp() const
    {
        const QFileInfo info(path_);
        return {info.exists(), info.lastModified(), info.size()};
    }

    static constexpr std::size_t kSettingsLimit = 64 * 1024;
    const QString path_;
    QTemporaryDir folder_;
    const QString copyPath_;
    std::unique_ptr<QSettings> settings_;
    Stamp seen_;
    bool refused_ = false;
};

// The file named in full, in the user's configuration folder: nothing depends
// on the application's organisation fields or on where Qt's user scope points
// (file_dialog.cpp points it away from the disk), and Qt's own "QtProject" file
// is never touched.
Store& store()
{
    static Store settings;
    return settings;
}

}  // namespace

QVariant setting(const QString& key, const QVariant& fallback) { return store().settings().value(key, fallback); }

void setSetting(const QString& key, const QVariant& value)
{
    store().settings().setValue(key, value);
    store().save();
}

void removeSetting(const QString& key)
{
    if (!store().settings().contains(key)) return;
    store().settings().remove(key);
    store().save();
}

}  // namespace platform
