#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/field_reader.h"

namespace engine {

class ContentFiles;

/// Template files of templates/ in the content, each read and checked once. A template may
/// name itself in a template field (a spawner of its own kind) but may not contain an
/// instance of itself.
class TemplateCache final : public TemplateSource {
public:
    /// `content` must outlive the cache.
    explicit TemplateCache(const ContentFiles& content);
    /// Templates that refer to themselves are unhooked here, so none outlives the cache.
    ~TemplateCache() override;
    TemplateCache(const TemplateCache&) = delete;
    TemplateCache& operator=(const TemplateCache&) = delete;

    std::shared_ptr<const Template> templateAt(std::string_view path, const Origin& at) override;
    /// The content path of a template path ("enemies/zombie" -> templates/enemies/zombie.json).
    static std::string fileOf(std::string_view path);
    /// How faults name that file.
    std::string labelOf(std::string_view path) const;

private:
    const ContentFiles& content_;
    std::map<std::string, std::shared_ptr<Template>, std::less<>> cache_;
    // Templates entered during the outermost read still going on; all of them go when
    // it fails, so no cached template points at a broken one.
    std::vector<std::string> readingNow_;
    int readDepth_ = 0;
};

}  // namespace engine
