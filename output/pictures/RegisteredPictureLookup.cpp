/*
 * Presents the registered pictures as a name-to-image lookup that gives nullopt when a name fails
 * to load. The lambda holds a reference to resources, so they must outlive it.
 */
#include "output/pictures/RegisteredPictureLookup.h"

#include "common/qt/Pictures.h"

#include <QImage>

namespace fluvora {

ResourcePictureLookup RegisteredPictureLookup(const PictureResources& resources) {
    return [&resources](const std::string& name) -> std::optional<QImage> {
        QImage picture;
        if (!LoadGraphicFromResource(picture, resources, QString::fromStdString(name)))
            return std::nullopt;
        return picture;
    };
}

} // namespace fluvora
