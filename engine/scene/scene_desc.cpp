#include "engine/scene/scene_desc.h"

#include "engine/scene/json_text.h"
#include "engine/world.h"

namespace engine {

// The first step holds the file and where it starts; each later one a pointer token.
struct Origin::Step {
    std::shared_ptr<const Step> parent;
    std::string text;  // the file's start place, or "/" + one token
    std::string file;  // only in the first step
};

Origin::Origin(std::string file, std::string place)
    : step_(std::make_shared<const Step>(Step{nullptr, std::move(place), std::move(file)})) {}

namespace {
// Appended rather than "/" + token: GCC 12's -O3 warns falsely (-Wrestrict) on a literal
// put in front of a temporary string.
std::string slashed(std::string_view token) {
    std::string text = "/";
    text += token;
    return text;
}
}  // namespace

Origin Origin::at(std::string_view key) const {
    return Origin(std::make_shared<const Step>(Step{step_, slashed(jsonPointerToken(key)), {}}));
}

Origin Origin::at(std::size_t index) const {
    return Origin(std::make_shared<const Step>(Step{step_, slashed(std::to_string(index)), {}}));
}

const std::string& Origin::file() const {
    static const std::string kNone;
    const Step* s = step_.get();
    if (!s) return kNone;
    while (s->parent) s = s->parent.get();
    return s->file;
}

std::string Origin::place() const {
    std::vector<const Step*> steps;
    for (const Step* s = step_.get(); s; s = s->parent.get()) steps.push_back(s);
    std::string out;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) out += (*it)->text;
    return out;
}

void Origin::fail(const std::string& fault) const {
    const std::string where = place();
    throw LoadError(file() + ": " + (where.empty() ? std::string("top level") : where) + ": " +
                    fault);
}

const std::vector<ComponentDesc>& EntityDesc::components() const {
    static const std::vector<ComponentDesc> kNone;
    return parts_ ? parts_->components : kNone;
}

const std::vector<EntityDesc>& EntityDesc::children() const {
    static const std::vector<EntityDesc> kNone;
    return parts_ ? parts_->children : kNone;
}

EntityParts& EntityDesc::ownParts() {
    if (!parts_)
        parts_ = std::make_shared<EntityParts>();
    else if (parts_.use_count() > 1)
        parts_ = std::make_shared<EntityParts>(*parts_);
    // Only this description holds them now, and it was made from no const one.
    return const_cast<EntityParts&>(*parts_);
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
