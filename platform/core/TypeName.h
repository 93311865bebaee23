#pragma once
// The name that messages give a C++ type. An engine type registers its full name beside its
// class (VELM_DEFINE_TYPE); a type without a registration of its own, such as an interface,
// may give one with a `TypeFullName` specialisation:
//
//   template <> struct platform::TypeFullName<IFacebookBackend> {
//       static constexpr const char* value = "VelmEngine.Social.IFacebookBackend";
//   };
//
// Any other type is named as it is written in code ("velm::test::IMyFacade"), never by the
// compiler's mangled form.

#include <string>
#include <typeindex>
#include <typeinfo>

namespace platform {

template <class T>
struct TypeFullName {};

// The compiler's name of `type` as written in code; its raw form when it cannot be decoded.
std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string FullNameOf() {
    if constexpr (requires { TypeFullName<T>::value; }) {
        return TypeFullName<T>::value;
    } else {
        // A type that does not register itself inherits its base's registration, whose name
        // would be the base's.
        if constexpr (requires { T::StaticType(); })
            if (T::StaticType().cppType() == std::type_index(typeid(T))) return T::StaticType().fullName();
        return ReadableTypeName(typeid(T));
    }
}

}  // namespace platform
