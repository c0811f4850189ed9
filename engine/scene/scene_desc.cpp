#include "engine/scene/scene_desc.h"

#include "engine/scene/json_text.h"
#include "engine/world.h"

namespace engine {

Origin Origin::at(std::string_view key) const {
    return {file, place + "/" + jsonPointerToken(key)};
}

Origin Origin::at(std::size_t index) const { return {file, place + "/" + std::to_string(index)}; }

void Origin::fail(const std::string& fault) const {
    throw LoadError(file + ": " + (place.empty() ? std::string("top level") : place) + ": " +
                    fault);
}

void ComponentDesc::set(FieldSetting setting) {
    for (FieldSetting& existing : fields) {
        if (existing.field == setting.field) {
            existing = std::move(setting);
            return;
        }
    }
    fields.push_back(std::move(setting));
}

}  // namespace engine
