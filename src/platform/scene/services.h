/*
 * Finds, makes and destroys objects by their static type: a type gets a number on first use, which
 * indexes a table of untyped pointers. Get falls back on Install for a default-constructible type,
 * and Install ends in Keep, which refuses a second object of the same type.
 */
#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

namespace platform {

/// At most one object of each class, destroyed in the reverse order of their making.
class Services {
public:
    // A vector promises no order for destroying its elements, so the list is emptied from the
    // back.
    ~Services() { Clear(); }

    template <typename T>
    T* Find() const {
        const std::size_t index = IndexOf<T>();
        return index < m_byIndex.size() ? static_cast<T*>(m_byIndex[index]) : nullptr;
    }

    template <typename T>
    T& Get() {
        if (T* service = Find<T>())
            return *service;
        if constexpr (std::is_default_constructible_v<T>)
            return Install<T>();
        else
            ThrowNotInstalled(typeid(T));
    }

    template <typename T, typename... Args>
    T& Install(Args&&... arguments) {
        return Install(std::make_unique<T>(std::forward<Args>(arguments)...));
    }

    /// For a service that is reached through an interface `T`.
    template <typename T>
    T& Install(std::unique_ptr<T> service) {
        T& installed = *service;
        // The key is T as written by the caller: a class installed as its interface is found only
        // through that interface.
        Keep(IndexOf<T>(), typeid(T), std::move(service));
        return installed;
    }

    template <typename T>
    void Remove() {
        Remove(IndexOf<T>());
    }

    void Clear();

private:
    struct Owned {
        std::size_t index;
        std::shared_ptr<void> service;
    };

    template <typename T>
    static std::size_t IndexOf() {
        static const std::size_t index = NextIndex();
        return index;
    }

    static std::size_t NextIndex();
    void Remove(std::size_t index);
    [[noreturn]] static void ThrowNotInstalled(const std::type_info& type);
    void Keep(std::size_t index, const std::type_info& type, std::shared_ptr<void> service);

    std::vector<void*> m_byIndex;
    std::vector<Owned> m_inOrder;
};

} // namespace platform
