// Registering a component type: its scene fields, its operations (callable by
// name from delayed calls and buttons) and its named sequences, once, at the
// bottom of its source file:
//
//   LONGSHOT_COMPONENT(GameController)
//   {
//       r.field("playerHP", &GameController::playerHP);
//       r.op("startMissionOnClick", &GameController::startMissionOnClick);
//       r.routine("gameOverSequence", &GameController::gameOverSequence);
//   }
#pragma once

#include "platform/data/field_reader.h"

#include <type_traits>

// Fills in one TypeInfo through chained calls. Each call wraps a member pointer in a function
// taking a plain Component, so the engine can reach members by name without knowing T. The
// wrappers cast to T without a runtime check: the caller must pass a component that is a T or
// derives from it.
template <class T>
class ComponentRegistrar {
public:
    explicit ComponentRegistrar(TypeInfo& info) : info_(info) {}

    // C is deduced from the member pointer and may be a base of T, because a member inherited by T
    // has a pointer type naming the class that declares it. The assertion turns a pointer from an
    // unrelated class into a readable compile error.
    template <class C, class M> ComponentRegistrar& field(const char* name, M C::*member)
    {
        static_assert(std::is_base_of_v<C, T>, "field of another class");
        // Bindings are appended in the order of the calls, and a repeated name adds a second
        // entry. Operations and sequences differ: there the later registration replaces the
        // earlier one.
        info_.fields.push_back({name, [member](Component& c, const Json& j, FieldReader& r) {
                                    readField(j, static_cast<T&>(c).*member, r);
                                }});
        return *this;
    }

    template <class C> ComponentRegistrar& op(const char* name, void (C::*fn)())
    {
        static_assert(std::is_base_of_v<C, T>, "operation of another class");
        // The argument is ignored, and kind 0 announces that none is wanted.
        info_.operations[name] = {[fn](Component& c, const OperationArg&) { (static_cast<T&>(c).*fn)(); }, 0};
        return *this;
    }

    // Chosen for member functions with one parameter. References and const are stripped first, so
    // a function taking const std::string& registers as a string operation.
    template <class C, class A> ComponentRegistrar& op(const char* name, void (C::*fn)(A))
    {
        static_assert(std::is_base_of_v<C, T>, "operation of another class");
        using Arg = std::remove_cvref_t<A>;
        static_assert(std::is_same_v<Arg, int> || std::is_same_v<Arg, float> || std::is_same_v<Arg, bool> ||
                          std::is_same_v<Arg, std::string>,
                      "button operations take no argument or one int, float, bool or string");
        // These numbers must match the order of the alternatives in OperationArg, where 0 is the
        // empty one. Reordering that variant means changing this line too.
        constexpr int kind = std::is_same_v<Arg, int> ? 1 : std::is_same_v<Arg, float> ? 2 : std::is_same_v<Arg, bool> ? 3 : 4;
        info_.operations[name] = {[fn](Component& c, const OperationArg& arg) {
                                      // get_if gives null when the variant holds another type, and
                                      // the operation then runs with a default value: 0, false or
                                      // an empty string. Nothing is converted, so an int 3 passed
                                      // to a float operation arrives as 0.0.
                                      const Arg* value = std::get_if<Arg>(&arg);
                                      (static_cast<T&>(c).*fn)(value ? *value : Arg{});
                                  },
                                  kind};
        return *this;
    }

    // Calling the stored function calls the member coroutine on that component and hands its
    // Routine to the caller; registering starts nothing.
    template <class C> ComponentRegistrar& routine(const char* name, Routine (C::*fn)())
    {
        static_assert(std::is_base_of_v<C, T>, "sequence of another class");
        info_.routines[name] = [fn](Component& c) { return (static_cast<T&>(c).*fn)(); };
        return *this;
    }

    // Fields, operations and sequences of a registered base class, looked up
    // through the base when asked for (registration order does not matter).
    template <class Base> ComponentRegistrar& inherit()
    {
        static_assert(std::is_base_of_v<Base, T>);
        // Just the type's identity is stored, so the base's TypeInfo need not exist yet at this
        // point.
        info_.bases.push_back(typeid(Base));
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    // A reference to the entry being filled, so that entry must outlive the registrar.
    TypeInfo& info_;
};

// Adds the type under its scene name and returns the entry for a registrar to fill.
template <class T> TypeInfo& registerComponentType(const char* name)
{
    std::function<std::unique_ptr<Component>()> make;
    // Abstract classes and those without a public default constructor leave the factory empty.
    // They can still be registered, for instance as a base for inherit, but code must test create
    // before calling it.
    if constexpr (std::is_default_constructible_v<T>) make = [] { return std::unique_ptr<Component>(new T()); };
    return TypeRegistry::add(name, typeid(T), std::move(make));
}

// Declares the registration function, runs it from the initialiser of a static bool, then opens
// its definition so that the braces after the macro become the body. This happens during static
// initialisation, in no fixed order between source files, so a body should not rely on another
// type being registered. Type is pasted into identifiers and must be a plain name without "::".
#define LONGSHOT_COMPONENT(Type)                                                              \
    static void longshotRegister_##Type(ComponentRegistrar<Type>& r);                         \
    [[maybe_unused]] static const bool longshotRegistered_##Type = [] {                       \
        ComponentRegistrar<Type> registrar(registerComponentType<Type>(#Type));              \
        longshotRegister_##Type(registrar);                                                   \
        return true;                                                                          \
    }();                                                                                      \
    static void longshotRegister_##Type([[maybe_unused]] ComponentRegistrar<Type>& r)

// The same, for a class whose scene name is not a C++ name ("_Loading").
#define LONGSHOT_COMPONENT_NAMED(Type, SceneName)                                             \
    static void longshotRegister_##Type(ComponentRegistrar<Type>& r);                         \
    [[maybe_unused]] static const bool longshotRegistered_##Type = [] {                       \
        ComponentRegistrar<Type> registrar(registerComponentType<Type>(SceneName));          \
        longshotRegister_##Type(registrar);                                                   \
        return true;                                                                          \
    }();                                                                                      \
    static void longshotRegister_##Type([[maybe_unused]] ComponentRegistrar<Type>& r)

// Enum names for scene files: LONGSHOT_ENUM(ShootingMode, {{"Net", 0}, {"Hang", 1}});
#define LONGSHOT_ENUM_NAMES(Type, ...)                                                          \
    [[maybe_unused]] static const bool longshotEnum_##Type = [] {                               \
        EnumNames::add(typeid(Type), __VA_ARGS__);                                              \
        return true;                                                                            \
    }()
