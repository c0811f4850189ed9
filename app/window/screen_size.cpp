/*
 * Reads the window's size in both measures, raises each number to at least 1, and scales points
 * into renderer pixels by the ratio of the two.
 */
#include "app/window/screen_size.h"

#include <algorithm>

namespace app {

ScreenSize ScreenSize::of(SDL_Window* window, SDL_Renderer* renderer) {
    ScreenSize size;
    SDL_GetWindowSize(window, &size.windowWidth, &size.windowHeight);
    // Without an output size the two measures are taken as equal, so windowToOutput returns its
    // point unchanged.
    if (SDL_GetRendererOutputSize(renderer, &size.outputWidth, &size.outputHeight) != 0) {
        size.outputWidth = size.windowWidth;
        size.outputHeight = size.windowHeight;
    }
    // A window being minimised may report 0; keep the canvas well defined.
    size.windowWidth = std::max(1, size.windowWidth);
    size.windowHeight = std::max(1, size.windowHeight);
    size.outputWidth = std::max(1, size.outputWidth);
    size.outputHeight = std::max(1, size.outputHeight);
    return size;
}

engine::Vec2 ScreenSize::windowToOutput(float x, float y) const {
    // x is a float and multiplies first, so no integer division truncates: 640 of 1280 with 2560
    // pixels gives 1280.
    return {x * outputWidth / windowWidth, y * outputHeight / windowHeight};
}

engine::Vec2 ScreenSize::fractionToOutput(float x, float y) const {
    return {x * outputWidth, y * outputHeight};
}

engine::CanvasView ScreenSize::canvas() const {
    return engine::CanvasView(static_cast<float>(outputWidth), static_cast<float>(outputHeight));
}

}  // namespace app
