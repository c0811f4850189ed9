#include "engine/scene/template_cache.h"

#include <system_error>

#include "engine/scene/entity_reader.h"
#include "engine/scene/json_text.h"
#include "engine/scene/scene_builder.h"

namespace engine {

TemplateCache::TemplateCache(std::filesystem::path templatesDir) : dir_(std::move(templatesDir)) {}

TemplateCache::~TemplateCache() {
    for (auto& [path, tmpl] : cache_) tmpl->root = {};
}

std::filesystem::path TemplateCache::fileOf(std::string_view path) const {
    return dir_ / (std::string(path) + ".json");
}

std::shared_ptr<const Template> TemplateCache::templateAt(std::string_view path, const Origin& at) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    checkContentPath(path, at, "template");
    const std::filesystem::path file = fileOf(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        at.fail("unknown template \"" + std::string(path) + "\" (no file " + file.string() + ")");
    }

    auto tmpl = std::make_shared<Template>();
    tmpl->path = std::string(path);
    cache_.emplace(tmpl->path, tmpl);
    readingNow_.push_back(tmpl->path);
    ++readDepth_;
    try {
        const std::string label = file.string();
        const nlohmann::json doc = readJsonFile(file, label);
        EntityReader reader(*this);
        tmpl->root = reader.entity(doc, Origin{label, ""});
        checkTemplateReferences(*tmpl);
        tmpl->ready = true;
    } catch (...) {
        if (--readDepth_ == 0) {
            for (const std::string& p : readingNow_) {
                auto it = cache_.find(p);
                it->second->root = {};
                cache_.erase(it);
            }
            readingNow_.clear();
        }
        throw;
    }
    if (--readDepth_ == 0) readingNow_.clear();
    return tmpl;
}

}  // namespace engine
