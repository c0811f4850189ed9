/*
 * Turns console words into a typed value for a reflected field, choosing the parser by the field's
 * kind. Each kind first checks how many words it was given, then parses them; numbers are also
 * held to the field's limits, and references are resolved to live entities or components. Faults
 * go through ctx.fail with `what` naming the field, so a value is returned only when the words
 * were accepted.
 */
#include "app/console/values.h"

#include <charconv>
#include <cstdint>

#include "engine/entity.h"
#include "engine/scene/scene_library.h"
#include "engine/world.h"

namespace app {

namespace {

using engine::FieldKind;

// The bounds as the field holds them: typed 0.3 into a float field is 0.3f, which is
// above the double 0.3 and would be refused by a compare in double.
template <typename T>
void checkRange(const ConsoleContext& ctx, const engine::FieldInfo& field, T value,
                const std::string& what) {
    auto bound = [](double b) { return engine::formatValue(static_cast<T>(b)); };
    // Both limits are inclusive, and a field may have either one, both or neither.
    if (field.min && value < static_cast<T>(*field.min))
        ctx.fail(what + " takes values of at least " + bound(*field.min));
    if (field.max && value > static_cast<T>(*field.max))
        ctx.fail(what + " takes values of at most " + bound(*field.max));
}

// Decimal bits, so "5" sets bits 0 and 2. The whole word must be used up: "5x" is refused, as are
// "-1", since an unsigned parse takes no minus sign, and "4294967296", which exceeds 32 bits.
engine::LayerMask parseMask(const ConsoleContext& ctx, const std::string& text,
                            const std::string& what) {
    std::uint32_t bits = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), bits);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        ctx.fail("bad layer mask '" + text + "' for " + what + " (bits as a whole number)");
    return engine::LayerMask{bits};
}

engine::FieldValue parseReference(ConsoleContext& ctx, const std::string& word,
                                  const engine::FieldInfo& field, const std::string& what) {
    const bool toComponent = field.kind == FieldKind::ComponentRef;
    // Tested before resolve, so the bare word "none" clears the reference even if an entity has
    // that name.
    if (word == "none") {
        if (toComponent) return engine::Handle<engine::Component>();
        return engine::EntityHandle();
    }
    engine::Entity& target = ctx.resolve(word);
    if (!toComponent) return target.handle();
    // findOn picks the component of the field's type on the target; a field without that function
    // is treated as if nothing matched.
    engine::Component* component = field.findOn ? field.findOn(target) : nullptr;
    if (!component) ctx.fail(word + " has no " + field.refType + " for " + what);
    return engine::Handle<engine::Component>(component);
}

}  // namespace

engine::FieldValue parseFieldValue(ConsoleContext& ctx, const ConsoleArgs& args, std::size_t first,
                                   const engine::FieldInfo& field, const std::string& what) {
    // The sizes are unsigned: without the guard, first = 3 with two arguments would wrap to a huge
    // count instead of 0.
    const std::size_t words = first <= args.size() ? args.size() - first : 0;
    // Has to run before args[first] is read in each case, since it is what proves that the words
    // exist.
    auto expect = [&](std::size_t count) {
        if (words != count)
            ctx.fail(what + " is a " + engine::fieldKindName(field.kind) + " and takes " +
                     std::to_string(count) + (count == 1 ? " value" : " values"));
    };
    switch (field.kind) {
        case FieldKind::Int: {
            expect(1);
            const auto value = ctx.parseInt(args[first], what);
            checkRange(ctx, field, value, what);
            return value;
        }
        case FieldKind::Float: {
            expect(1);
            const float value = ctx.parseFloat(args[first], what);
            checkRange(ctx, field, value, what);
            return value;
        }
        case FieldKind::Bool:
            expect(1);
            return ctx.parseBool(args[first], what);
        case FieldKind::String:
            // No upper limit on words here: the text comes from the line itself, not from the
            // split words, so the spacing between words survives.
            if (words == 0) ctx.fail(what + " is a string and takes the rest of the line");
            return std::string(ctx.restOfLine(first));
        case FieldKind::Vec2:
            expect(2);
            // Braces evaluate left to right, so the first bad component is the one reported.
            return engine::Vec2{ctx.parseFloat(args[first], what),
                                ctx.parseFloat(args[first + 1], what)};
        case FieldKind::Vec3:
            expect(3);
            return engine::Vec3{ctx.parseFloat(args[first], what),
                                ctx.parseFloat(args[first + 1], what),
                                ctx.parseFloat(args[first + 2], what)};
        case FieldKind::EntityRef:
        case FieldKind::ComponentRef:
            expect(1);
            return parseReference(ctx, args[first], field, what);
        case FieldKind::TemplateRef:
            expect(1);
            if (args[first] == "none") return engine::TemplateRef{};
            return ctx.world().library().loadTemplate(args[first]);
        case FieldKind::LayerMask:
            expect(1);
            return parseMask(ctx, args[first], what);
        case FieldKind::Event:
            break;
    }
    // Reached only by Event, through the break above. The function ends without a return because
    // fail does not come back.
    ctx.fail(what + " is an event list and cannot be set from the console");
}

}  // namespace app
