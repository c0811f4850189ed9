/*
 * Loads a template on first request and hands out the same shared object afterwards. Reading one
 * may ask this cache for others, so templateAt can run nested inside itself; readDepth_ and
 * readingNow_ track that chain until the outermost call ends.
 */
#include "engine/scene/template_cache.h"

#include "engine/content/content_files.h"
#include "engine/scene/entity_reader.h"
#include "engine/scene/json_text.h"
#include "engine/scene/scene_builder.h"

namespace engine {

TemplateCache::TemplateCache(const ContentFiles& content) : content_(content) {}

TemplateCache::~TemplateCache() {
    for (auto& [path, tmpl] : cache_) tmpl->root = {};
}

std::string TemplateCache::fileOf(std::string_view path) {
    return "templates/" + std::string(path) + ".json";
}

std::string TemplateCache::labelOf(std::string_view path) const {
    return content_.label(fileOf(path));
}

std::shared_ptr<const Template> TemplateCache::templateAt(std::string_view path, const Origin& at) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    checkContentPath(path, at, "template");
    const std::string file = fileOf(path);
    if (!content_.isFile(file)) {
        at.fail("unknown template \"" + std::string(path) + "\" (no file " + content_.label(file) +
                ")");
    }

    auto tmpl = std::make_shared<Template>();
    tmpl->path = std::string(path);
    // Entered before it is read, so a template that names itself finds this unfinished entry, with
    // ready still false, instead of reading its file without end.
    cache_.emplace(tmpl->path, tmpl);
    readingNow_.push_back(tmpl->path);
    ++readDepth_;
    try {
        const nlohmann::json doc = readJsonFile(content_, file);
        EntityReader reader(*this);
        tmpl->root = reader.entity(doc, Origin{content_.label(file), ""});
        checkTemplateReferences(*tmpl);
        tmpl->ready = true;
    } catch (...) {
        // If zombie includes sword and sword fails, the depth drops from 2 to 1 and nothing is
        // removed; zombie's catch then reaches 0 and removes both.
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
