// get, set and call: fields and methods of components by their registered names.

#include "app/console/console.h"
#include "app/console/values.h"
#include "engine/entity.h"
#include "engine/reflect.h"

namespace app {

namespace {

// Also used by set itself, which checks the word count of its second form because the table only
// demands at least 2 words.
constexpr const char* kSetUsage = "set CLASS.FIELD V | set OBJECT COMP.FIELD V";

/// "COMP.MEMBER" cut at its first dot.
struct MemberWord {
    std::string component;
    std::string member;
};

// "Hero.life" gives "Hero" and "life", and "A.b.c" gives "A" and "b.c", since only the first dot
// cuts. "Hero", ".life" and "Hero." fail, so neither part is ever empty. The shape argument only
// serves the error text.
MemberWord splitMember(const ConsoleContext& ctx, const std::string& word, const char* shape) {
    const auto dot = word.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.size())
        ctx.fail("'" + word + "' is not of the form " + shape);
    return {word.substr(0, dot), word.substr(dot + 1)};
}

const engine::ClassInfo& componentClass(const ConsoleContext& ctx, const std::string& name) {
    const auto* info = engine::Registry::instance().find(name);
    if (!info) ctx.fail("unknown component '" + name + "'");
    return *info;
}

// The class name also goes to resolve, which gives the object word "*" its meaning: the first
// entity that carries this component. For a named object the component can still be missing, hence
// the second check.
engine::Component& componentOn(const ConsoleContext& ctx, const std::string& object,
                               const std::string& component) {
    engine::Entity& entity = ctx.resolve(object, component);
    engine::Component* found = entity.getByClassName(component);
    if (!found) ctx.fail(object + " has no " + component);
    return *found;
}

// Holds references, not copies, so it must not outlive the component; get and set use it up within
// one command.
struct BoundField {
    engine::Component& component;
    const engine::FieldInfo& field;
};

// Names are checked before the object is looked up, so a typo in COMP.FIELD is
// reported as such even when the object is missing too.
BoundField bindField(const ConsoleContext& ctx, const std::string& object,
                     const std::string& memberWord) {
    const MemberWord word = splitMember(ctx, memberWord, "COMP.FIELD");
    const engine::FieldInfo* field = componentClass(ctx, word.component).field(word.member);
    if (!field) ctx.fail("unknown field " + memberWord);
    return {componentOn(ctx, object, word.component), *field};
}

const engine::StaticFieldInfo& classField(const ConsoleContext& ctx, const std::string& word) {
    const auto* field = engine::Registry::instance().findStatic(word);
    if (!field) ctx.fail("unknown class field '" + word + "'");
    return *field;
}

void get(ConsoleContext& ctx, const ConsoleArgs& args) {
    // The word count picks the form: one word names a class field, two name an object and a field
    // of its component.
    if (args.size() == 1) {
        ctx.print(args[0] + " = " + engine::formatValue(classField(ctx, args[0]).get()));
        return;
    }
    const BoundField bound = bindField(ctx, args[0], args[1]);
    ctx.print(args[0] + " " + args[1] + " = " +
              engine::formatValue(bound.field.get(bound.component)));
}

void setClassField(ConsoleContext& ctx, const ConsoleArgs& args,
                   const engine::StaticFieldInfo& field) {
    // Refused before any value is parsed, so the message is about the kind of field and not about
    // the text given.
    if (field.kind == engine::FieldKind::ComponentRef)
        ctx.fail(args[0] + " is a component reference and cannot be set from the console");
    // parseFieldValue wants a FieldInfo, but a class field is described by a StaticFieldInfo. This
    // temporary one carries over only the name and kind.
    engine::FieldInfo shape;
    shape.name = field.name;
    shape.kind = field.kind;
    // The value starts at word 1 here, right after CLASS.FIELD; in the object form it starts at
    // word 2.
    field.set(parseFieldValue(ctx, args, 1, shape, args[0]));
}

void set(ConsoleContext& ctx, const ConsoleArgs& args) {
    // The class field form is tried first, so a first word that is a registered class field is
    // never taken as an object name.
    if (const auto* field = engine::Registry::instance().findStatic(args[0])) {
        setClassField(ctx, args, *field);
        return;
    }
    if (args.size() < 3) {
        // Called only for its error. The lookup above has already failed for this word, so "set
        // Hero.sped 3" reports an unknown class field, while "set Hero Hero.life" gets the usage
        // text.
        if (args[0].find('.') != std::string::npos) classField(ctx, args[0]);
        ctx.fail(std::string("wrong number of arguments; usage: ") + kSetUsage);
    }
    const BoundField bound = bindField(ctx, args[0], args[1]);
    bound.field.set(bound.component, parseFieldValue(ctx, args, 2, bound.field, args[1]));
}

// Folds each kind of argument into the one int that MethodInfo::call takes: 0 for a method without
// argument, 1 or 0 for true or false, and the number itself otherwise.
int methodArgument(const ConsoleContext& ctx, const ConsoleArgs& args,
                   const engine::MethodInfo& method) {
    using Arg = engine::MethodInfo::Arg;
    const bool given = args.size() == 3;
    if (method.arg == Arg::None) {
        if (given) ctx.fail(args[1] + " takes no argument");
        return 0;
    }
    if (!given)
        ctx.fail(args[1] + (method.arg == Arg::Int ? " takes an int argument"
                                                   : " takes a bool argument (true or false)"));
    // Other words for a bool method fall through to parseInt, so "1" and "0" work as well as true
    // and false.
    if (method.arg == Arg::Bool && (args[2] == "true" || args[2] == "false"))
        return args[2] == "true" ? 1 : 0;
    return ctx.parseInt(args[2], args[1]);
}

void call(ConsoleContext& ctx, const ConsoleArgs& args) {
    const MemberWord word = splitMember(ctx, args[1], "COMP.METHOD");
    const engine::MethodInfo* method = componentClass(ctx, word.component).method(word.member);
    if (!method) ctx.fail("unknown method " + args[1]);
    // The argument is checked before componentOn looks up the object, so a wrong argument is
    // reported first and the method is not called.
    const int argument = methodArgument(ctx, args, *method);
    method->call(componentOn(ctx, args[0], word.component), argument);
}

// set has no upper bound because its value may span several words; get and call have a fixed
// largest form of 2 and 3 words.
[[maybe_unused]] const bool registered =
    registerConsoleCommand("get", {"get CLASS.FIELD | get OBJECT COMP.FIELD", 1, 2, get}) &&
    registerConsoleCommand("set", {kSetUsage, 2, kAnyArgs, set}) &&
    registerConsoleCommand("call", {"call OBJECT COMP.METHOD [INT]", 2, 3, call});

}  // namespace

}  // namespace app
