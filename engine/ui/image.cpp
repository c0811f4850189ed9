/*
 * Registers the image component and binds its fields to the names by which reflection knows them.
 */
#include "engine/ui/image.h"

namespace engine {

SB_REGISTER(Image)
void Image::describe(Reflect<Image>& r) {
    r.field("sprite", &Image::sprite)
        .field("frame", &Image::frame)
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
