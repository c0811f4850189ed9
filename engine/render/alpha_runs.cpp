#include "engine/render/alpha_runs.h"

#include <SDL_surface.h>

#include <algorithm>

namespace engine {

namespace {
// Rows judged together: taller bands make fewer rectangles, shorter ones blend less
// around a sloped edge.
constexpr int kBand = 8;
// Stretches narrower than this between others are blended or copied with their
// neighbours: one more copy costs about as much as blending them.
constexpr int kMinOpaque = 16;
constexpr int kMinGap = 8;

enum class Kind : unsigned char { Empty, Opaque, Mixed };

struct Span {
    int x0, x1;
    Kind kind;
    friend bool operator==(const Span&, const Span&) = default;
};

// One band's columns as spans of a kind, narrow ones folded into their neighbours.
std::vector<Span> bandSpans(const std::vector<Kind>& columns, int x0) {
    std::vector<Span> spans;
    auto push = [&](int a, int b, Kind k) {
        if (!spans.empty() && spans.back().kind == k)
            spans.back().x1 = b;
        else
            spans.push_back({a, b, k});
    };
    for (int i = 0; i < static_cast<int>(columns.size());) {
        int j = i;
        while (j < static_cast<int>(columns.size()) && columns[j] == columns[i]) ++j;
        push(x0 + i, x0 + j, columns[i]);
        i = j;
    }
    // Fold narrow opaque stretches and gaps inside the band into blended ones.
    std::vector<Span> folded;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        Span s = spans[i];
        const int width = s.x1 - s.x0;
        const bool inside = i > 0 && i + 1 < spans.size();
        if ((s.kind == Kind::Opaque && width < kMinOpaque && spans.size() > 1) ||
            (s.kind == Kind::Empty && width < kMinGap && inside))
            s.kind = Kind::Mixed;
        if (!folded.empty() && folded.back().kind == s.kind)
            folded.back().x1 = s.x1;
        else
            folded.push_back(s);
    }
    std::erase_if(folded, [](const Span& s) { return s.kind == Kind::Empty; });
    return folded;
}
}  // namespace

std::vector<AlphaRun> alphaRuns(const SDL_Surface& argb, const SDL_Rect& part) {
    SDL_Rect area;
    const SDL_Rect image{0, 0, argb.w, argb.h};
    std::vector<AlphaRun> runs;
    if (!SDL_IntersectRect(&part, &image, &area)) return runs;
    std::vector<Span> open;    // the spans of the bands joined so far
    std::size_t openFrom = 0;  // where their rectangles start in `runs`
    std::vector<unsigned char> any(area.w), all(area.w);
    std::vector<Kind> columns(area.w);
    for (int y0 = area.y; y0 < area.y + area.h; y0 += kBand) {
        const int y1 = std::min(y0 + kBand, area.y + area.h);
        std::fill(any.begin(), any.end(), 0);
        std::fill(all.begin(), all.end(), 1);
        for (int y = y0; y < y1; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                                  static_cast<const Uint8*>(argb.pixels) + y * argb.pitch) +
                              area.x;
            for (int i = 0; i < area.w; ++i) {
                const Uint32 alpha = row[i] >> 24;
                any[i] |= alpha != 0;
                all[i] &= alpha == 255;
            }
        }
        for (int i = 0; i < area.w; ++i)
            columns[i] = !any[i] ? Kind::Empty : all[i] ? Kind::Opaque : Kind::Mixed;
        std::vector<Span> spans = bandSpans(columns, area.x);
        if (spans == open && !spans.empty()) {
            for (std::size_t i = openFrom; i < runs.size(); ++i)
                runs[i].rect.h = y1 - runs[i].rect.y;
            continue;
        }
        openFrom = runs.size();
        for (const Span& s : spans)
            runs.push_back({{s.x0, y0, s.x1 - s.x0, y1 - y0}, s.kind == Kind::Opaque});
        open = std::move(spans);
    }
    return runs;
}

}  // namespace engine
