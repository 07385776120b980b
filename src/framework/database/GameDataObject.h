#pragma once

#include "engine/core/Serialization.h"

namespace palisk {

/// Base of data assets that hold lists of named records. A look-up searches the reflected fields that are a vector of
/// exactly the wanted type (or of shared pointers to it, assets among them) for the first record whose `name` matches.
/// It walks the lists and copies: fetch records when building things, not every frame.
class GameDataObject : public Asset {
public:
    template <class T>
    bool Has(std::string_view name) const {
        return Find(TypeOf<T>(), name, "GameDataObject") != nullptr;
    }

    /// A deep copy. An unknown name is logged and gives a default record.
    template <class T>
    T Get(std::string_view name) const {
        const void* found = FindOrReport(TypeOf<T>(), name);
        return found ? DeepCopy(*static_cast<const T*>(found)) : GetObject<T>();
    }

    /// The same behind a pointer, never null. With `reference` it is the asset's own record.
    template <class T>
    std::shared_ptr<T> Get(std::string_view name, bool reference) {
        return Share(static_cast<T*>(FindOrReport(TypeOf<T>(), name)), reference);
    }

    template <class T>
    static T GetObject() {
        return T{};
    }

private:
    friend class GameData;

    template <class T>
    std::shared_ptr<T> Share(T* record, bool reference) {
        if (record && reference) return {shared_from_this(), record};
        auto copy = std::make_shared<T>();
        if (record) CopyValue({&TypeOf<T>(), record}, {&TypeOf<T>(), copy.get()});
        return copy;
    }

    void* Find(const Type& recordType, std::string_view name, std::string_view logName) const;
    void* FindOrReport(const Type& recordType, std::string_view name) const;
    /// To the missing-content listeners; with `logged` also as a line in the log.
    static void ReportMissing(const Type& recordType, std::string_view name, bool logged = true);
};

}  // namespace palisk
