#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/field_reader.h"

namespace engine {

/// Template files of content/templates, each read and checked once. A template may
/// name itself in a template field (a spawner of its own kind) but may not contain an
/// instance of itself.
class TemplateCache final : public TemplateSource {
public:
    explicit TemplateCache(std::filesystem::path templatesDir);
    /// Templates that refer to themselves are unhooked here, so none outlives the cache.
    ~TemplateCache() override;
    TemplateCache(const TemplateCache&) = delete;
    TemplateCache& operator=(const TemplateCache&) = delete;

    std::shared_ptr<const Template> templateAt(std::string_view path, const Origin& at) override;
    /// The file of a template path ("enemies/zombie" -> <dir>/enemies/zombie.json).
    std::filesystem::path fileOf(std::string_view path) const;

private:
    std::filesystem::path dir_;
    std::map<std::string, std::shared_ptr<Template>, std::less<>> cache_;
    // Templates entered during the outermost read still going on; all of them go when
    // it fails, so no cached template points at a broken one.
    std::vector<std::string> readingNow_;
    int readDepth_ = 0;
};

}  // namespace engine
