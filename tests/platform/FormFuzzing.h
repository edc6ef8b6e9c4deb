#pragma once

// What the fuzz targets over form files and pictures share: a GUI
// application for the pictures, and reading the fuzzer's bytes as a form file.
#include "platform/FormFile.h"
#include "platform/FormFileError.h"

#include <cstdint>
#include <optional>
#include <QGuiApplication>

namespace formfuzzing {

// Icons become pixmaps, which need a GUI application.
inline void startOffscreenApplication(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // Damaged pictures make the image readers complain on every run.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

// The form the bytes hold, or nothing when the reader refuses them as a whole.
inline std::optional<platform::FormFile> formFrom(const uint8_t* data, size_t size)
{
    try {
        return platform::FormFile::fromJson(
            QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const platform::FormFileError&) {
        return std::nullopt;
    }
}

} // namespace formfuzzing
