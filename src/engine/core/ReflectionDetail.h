// The machinery behind the macros of Reflection.h. Nothing here is for direct use.
//
// A record's description is a template, so a header that holds one costs nothing until TypeOf is asked for it.
#pragma once

namespace palisk {

/// Befriend this to let the macros reach private fields and constructors.
struct Reflect {
    // `Self` is given the same type as `T`, but as a separate parameter it keeps `Self::field`
    // dependent, so Fill is compiled only when Describe asks for it.
    template <class T, class Self>
    struct Description;
    // Specialised by REGISTER_CLASS. As a member of Reflect it reaches private fields through the
    // friend declaration.
    template <class T>
    static bool Register();

    // Gives a function that makes a T, or null when T is abstract or has no default constructor.
    // The test runs inside Reflect, so a private constructor counts if T befriends it.
    template <class T>
    static constexpr Tracked* (*Factory())() {
        if constexpr (requires { new T(); }) {
            return []() -> Tracked* { return new T(); };
        } else {
            return nullptr;
        }
    }
};

namespace reflection {

Type Scalar(Type::Kind kind, std::size_t size, bool isSigned);
void DescribeRecord(Type& type, std::string_view name, std::initializer_list<Field> fields);
void DescribeEnum(Type& type, std::string_view name, std::initializer_list<Type::Enumerator> enumerators);
bool RegisterClass(Type& type, Tracked* (*create)());
struct NamedOperation {
    std::string_view name;
    StaticOperation operation;
};
bool RegisterStatic(std::string_view className, std::initializer_list<NamedOperation> operations);

template <class T, class Base>
void SetBase(Type& type) {
    static_assert(std::is_base_of_v<Base, T>);
    // The function is stored and not called, so the base need not have been registered yet when
    // this runs.
    type.base = &TypeOf<Base>;
    // The void pointer must become a T again before it becomes a Base: with several bases, the
    // Base part may lie at another address.
    type.toBase = [](void* record) -> void* { return static_cast<Base*>(static_cast<T*>(record)); };
}

// Unchecked: the address must be that of exactly a T, so callers have to pair a Type only with
// values of its own type.
template <class T>
T& Cast(void* address) {
    return *static_cast<T*>(address);
}

// The pointer argument is null and serves only to choose an overload. The container, pointer and
// Ref overloads below are more specialised and win over this one.
template <class T>
Type Describe(T*) {
    // Tested first because bool is an arithmetic type too and would otherwise be described as an
    // Integer.
    if constexpr (std::is_same_v<T, bool>) {
        return Scalar(Type::Kind::Bool, sizeof(T), false);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Scalar(std::is_integral_v<T> ? Type::Kind::Integer : Type::Kind::Real, sizeof(T), std::is_signed_v<T>);
    } else {
        Type type;
        type.size = sizeof(T);
        Reflect::Description<T, T>::Fill(type);  // "incomplete type" here: T lacks its REFLECT or REFLECT_ENUM
        return type;
    }
}

template <class Container>
Type DescribeList() {
    Type type;
    type.kind = Type::Kind::List;
    // Types refer to each other through functions, so a record holding a list of itself can be
    // described without TypeOf re-entering a static that is still being initialised.
    type.element = &TypeOf<typename Container::value_type>;
    type.count = [](void* list) { return Cast<Container>(list).size(); };
    // No bounds check: the index must be below what `count` gives.
    type.at = [](void* list, std::size_t index) -> void* { return &Cast<Container>(list)[index]; };
    return type;
}

template <class T>
Type Describe(std::vector<T>*) {
    static_assert(!std::is_same_v<T, bool>, "vector<bool> has no addressable elements: use an array");
    Type type = DescribeList<std::vector<T>>();
    // Old elements are dropped, not kept, so addresses obtained from `at` before this are invalid.
    type.reset = [](void* list, std::size_t count) { Cast<std::vector<T>>(list) = std::vector<T>(count); };
    return type;
}

template <class T, std::size_t N>
Type Describe(std::array<T, N>*) {
    Type type = DescribeList<std::array<T, N>>();
    // The size is fixed, so the count is ignored: asking an array of 3 for 5 elements still leaves
    // 3, all value-initialised. Bound indices by `count`, not by the number asked for.
    type.reset = [](void* list, std::size_t) { Cast<std::array<T, N>>(list) = {}; };
    return type;
}

template <class T, class Less>
Type Describe(std::map<std::string, T, Less>*) {
    using Map = std::map<std::string, T, Less>;
    Type type;
    type.kind = Type::Kind::Map;
    type.element = &TypeOf<T>;
    type.count = [](void* map) { return Cast<Map>(map).size(); };
    // Empties the map whatever the count, since entries need keys and come in through `insert`.
    type.reset = [](void* map, std::size_t) { Cast<Map>(map).clear(); };
    // A key that is already there gives its existing value, not a new one. Map nodes stay put, so
    // the address survives later inserts.
    type.insert = [](void* map, const std::string& key) -> void* { return &Cast<Map>(map)[key]; };
    // Steps from the beginning on each call, so visiting 1000 entries by index takes about 500,000
    // steps.
    type.at = [](void* map, std::size_t index) -> void* { return &std::next(Cast<Map>(map).begin(), index)->second; };
    type.keyAt = [](void* map, std::size_t index) -> const std::string& {
        return std::next(Cast<Map>(map).begin(), index)->first;
    };
    return type;
}

template <class T>
Type Describe(std::shared_ptr<T>*) {
    using Pointer = std::shared_ptr<T>;
    using Plain = std::remove_const_t<T>;
    static_assert(sizeof(T) > 0, "include the header of what the field points to");
    Type type;
    // A pointer to const shares the description of the plain type, which is why the accessors
    // below cast the const away.
    type.element = &TypeOf<Plain>;
    if constexpr (std::is_base_of_v<Asset, T>) {
        type.kind = Type::Kind::Asset;
        type.target = [](void* pointer) -> Tracked* { return const_cast<Plain*>(Cast<Pointer>(pointer).get()); };
        type.point = [](void* pointer, Tracked* target) {
            T* asset = dynamic_cast<T*>(target);
            // The result shares ownership with the asset's existing owners, so the asset must
            // already be held by a shared_ptr. A target of another class empties the field.
            Cast<Pointer>(pointer) = asset ? Pointer(asset->shared_from_this(), asset) : nullptr;
            // Null is a valid target and clears the field with success; only a wrong class gives
            // false.
            return asset || !target;
        };
    } else {
        type.kind = Type::Kind::Shared;
        type.count = [](void* pointer) -> std::size_t { return Cast<Pointer>(pointer) != nullptr; };
        type.at = [](void* pointer, std::size_t) -> void* { return const_cast<Plain*>(Cast<Pointer>(pointer).get()); };
        // Makes a new record instead of clearing the old one, which other owners may still hold.
        type.reset = [](void* pointer, std::size_t count) {
            Cast<Pointer>(pointer) = count ? std::make_shared<Plain>() : nullptr;
        };
    }
    return type;
}

template <class T>
Type Describe(Ref<T>*) {
    Type type;
    type.kind = Type::Kind::Ref;
    // Goes by typeid instead of TypeOf, so T may be an interface that does not derive from
    // Tracked. `target` casts across for the same reason.
    type.element = []() -> const Type& { return ClassType(typeid(T)); };
    type.target = [](void* ref) { return dynamic_cast<Tracked*>(Cast<Ref<T>>(ref).Get()); };
    type.point = [](void* ref, Tracked* target) {
        // Assigns first, then tests the Ref: a fitting target gives true, a null one clears it and
        // gives true, one of another class clears it and gives false.
        return bool(Cast<Ref<T>>(ref) = dynamic_cast<T*>(target)) || !target;
    };
    return type;
}

}  // namespace reflection

template <class T>
const Type& TypeOf() {
    if constexpr (std::is_base_of_v<Tracked, T>) {
        // A reference, not a copy, so what REGISTER_CLASS fills in after the first call is seen
        // through it as well.
        static const Type& type = ClassType(typeid(T));
        return type;
    } else {
        // Built on the first call. Its address is the identity of the type, which Value::As
        // compares, so a Type must not be copied and used in its place.
        static const Type type = reflection::Describe(static_cast<T*>(nullptr));
        return type;
    }
}

// In data: vectors are `[x, y, z]` or one number for all, rotations `[pitch, yaw, roll]`, colours "#RRGGBB[AA]" or
// `[r, g, b, a]`. Any other record may be written as the list of its first fields too.
template <>
const Type& TypeOf<std::string>();
template <>
const Type& TypeOf<Json>();
template <>
const Type& TypeOf<Vec2>();
template <>
const Type& TypeOf<Vec3>();
template <>
const Type& TypeOf<Vec4>();
template <>
const Type& TypeOf<Quat>();
template <>
const Type& TypeOf<Color>();
template <>
const Type& TypeOf<Rect>();
template <>
const Type& TypeOf<Bounds>();

}  // namespace palisk

// PALISK_EACH(F, a, b) gives `F(a) F(b)`, for up to 85 arguments: each rescan unrolls one more.
#define PALISK_PARENS ()
// Each level scans its own argument once more, which gives 64 + 16 + 4 + 1 = 85 scans.
#define PALISK_RESCAN(...) PALISK_RESCAN3(PALISK_RESCAN3(PALISK_RESCAN3(PALISK_RESCAN3(__VA_ARGS__))))
#define PALISK_RESCAN3(...) PALISK_RESCAN2(PALISK_RESCAN2(PALISK_RESCAN2(PALISK_RESCAN2(__VA_ARGS__))))
#define PALISK_RESCAN2(...) PALISK_RESCAN1(PALISK_RESCAN1(PALISK_RESCAN1(PALISK_RESCAN1(__VA_ARGS__))))
#define PALISK_RESCAN1(...) __VA_ARGS__
#define PALISK_EACH(F, ...) __VA_OPT__(PALISK_RESCAN(PALISK_EACH_STEP(F, __VA_ARGS__)))
// A macro does not expand inside itself. PALISK_PARENS separates the name from its brackets, so
// the next step is only called on the following rescan.
#define PALISK_EACH_STEP(F, first, ...) F(first) __VA_OPT__(PALISK_EACH_AGAIN PALISK_PARENS(F, __VA_ARGS__))
#define PALISK_EACH_AGAIN() PALISK_EACH_STEP
// The extra step expands `__COUNTER__` before `##` joins it; joined directly, the names would all
// be the same.
#define PALISK_JOIN(a, b) PALISK_JOIN_NOW(a, b)
#define PALISK_JOIN_NOW(a, b) a##b
#define PALISK_AT_START [[maybe_unused]] static const bool PALISK_JOIN(registered, __COUNTER__)

#define PALISK_FIELD(field)                       \
    Field{#field, &TypeOf<decltype(Self::field)>, \
          [](void* record) -> void* { return &static_cast<Self*>(record)->field; }},
#define PALISK_ENUMERATOR(name) {#name, std::int64_t(Self::name)},
// The lambda drops any result and fills in default arguments, so the operation need not be exactly
// a `void()` function.
#define PALISK_OPERATION(name) {#name, [] { Self::name(); }},
#define PALISK_DESCRIPTION(T, ...)                    \
    template <class Self>                             \
    struct Reflect::Description<T, Self> {            \
        static void Fill(Type& type) { __VA_ARGS__; } \
    }

#define REFLECT(T, ...) \
    PALISK_DESCRIPTION(T, reflection::DescribeRecord(type, #T, {PALISK_EACH(PALISK_FIELD, __VA_ARGS__)}))

#define REFLECT_DERIVED(T, Base, ...)                            \
    PALISK_DESCRIPTION(T, reflection::SetBase<Self, Base>(type); \
                       reflection::DescribeRecord(type, #T, {PALISK_EACH(PALISK_FIELD, __VA_ARGS__)}))

#define REFLECT_ENUM(E, ...) \
    PALISK_DESCRIPTION(E, reflection::DescribeEnum(type, #E, {PALISK_EACH(PALISK_ENUMERATOR, __VA_ARGS__)}))

// An explicit specialisation is an ordinary function, so it belongs in one .cpp; in a header it
// would be defined more than once.
#define REGISTER_CLASS(T, Base, ...)                                                    \
    template <>                                                                         \
    bool Reflect::Register<T>() {                                                       \
        using Self = T;                                                                 \
        Type& type = ClassType(typeid(Self));                                           \
        reflection::SetBase<Self, Base>(type);                                          \
        reflection::DescribeRecord(type, #T, {PALISK_EACH(PALISK_FIELD, __VA_ARGS__)}); \
        return reflection::RegisterClass(type, Factory<Self>());                        \
    }                                                                                   \
    PALISK_AT_START = Reflect::Register<T>()

#define REGISTER_STATIC(T, ...)                                                              \
    PALISK_AT_START = [] {                                                                   \
        using Self [[maybe_unused]] = T;                                                     \
        return reflection::RegisterStatic(#T, {PALISK_EACH(PALISK_OPERATION, __VA_ARGS__)}); \
    }()
