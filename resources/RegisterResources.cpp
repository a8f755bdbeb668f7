/*
 * Loads the main window's pictures from the Qt resource folder :/pictures and registers each one
 * as PNG data under its bare name.
 */
#include "resources/RegisterResources.h"

#include "common/qt/Pictures.h"

#include <QFile>

namespace fluvora {

void RegisterMainResources(PictureResources& resources) {
    static const char* const kNames[] = {"applogo",  "prnlogo",     "wrnchimney",  "wrnlogo",      "QV",
                                         "QRV",      "RNOXD",       "NV",          "NVQ",          "NVQF1",
                                         "double",   "QV_m",        "QRV_m",       "RNOXD_m",      "NV_m",
                                         "NVQ_m",    "NVQF1_m",     "double_m",    "LSLogo",       "RSLogo",
                                         "prnoffer", "prnofferwod", "prnpartlist", "prnpartlistwp"};
    for (const char* name : kNames) {
        QFile file(QStringLiteral(":/pictures/") + name + QStringLiteral(".png"));
        // A name whose file cannot be opened is skipped without notice, so it stays unregistered.
        if (file.open(QIODevice::ReadOnly))
            resources.registerPicture(name, "PNG", file.readAll());
    }
}

} // namespace fluvora
