#pragma once

#include <cstdint>

// The four functions every component library exports with C linkage, and the
// result codes they return. A library serves its classes only through these.
namespace platform::com::server {

using Result = int32_t;

constexpr Result kOk = 0;
constexpr Result kFalse = 1; // success, but the answer is no
constexpr Result kClassNotAvailable = int32_t(0x80040111);
constexpr Result kNoInterface = int32_t(0x80004002);
constexpr Result kRegistrationFailed = int32_t(0x80040201);

// Writes the library's classes into the component registry in effect.
using RegisterServerFn = Result (*)();
// Removes them from it again.
using UnregisterServerFn = Result (*)();
// Hands out, in *factory, the class factory of a class (identifiers as
// braced GUID texts); interfaceId must name IClassFactory. The factory lives
// as long as the library.
using GetClassObjectFn = Result (*)(const char* classId, const char* interfaceId, void** factory);
// kOk when no object of the library is alive, kFalse otherwise.
using CanUnloadNowFn = Result (*)();

constexpr const char* kRegisterServer = "DllRegisterServer";
constexpr const char* kUnregisterServer = "DllUnregisterServer";
constexpr const char* kGetClassObject = "DllGetClassObject";
constexpr const char* kCanUnloadNow = "DllCanUnloadNow";

} // namespace platform::com::server
