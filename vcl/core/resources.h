// Files embedded in the executable at build time (form streams, bitmaps), found by name and
// type as on the platform. The build generates one registrar per file (cmake/Resources.cmake).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vcl {

inline constexpr const char* RT_RCDATA = "RCDATA"; // form streams
inline constexpr const char* RT_BITMAP = "BITMAP";

/// A resource embedded in the program: name, type and bytes.
struct TResource {
    /// The name, as the program asks for it ("TFORM1").
    std::string Name;
    /// The type (RT_RCDATA, RT_BITMAP).
    std::string Type;
    /// The bytes, which live as long as the program.
    std::span<const std::uint8_t> Data;
};

/// The data must live as long as the program. A second resource with the name and type of
/// one already registered is ignored; the build refuses to embed such a pair twice.
void RegisterResource(const char* name, const char* type, const std::uint8_t* data,
                      std::size_t size);

/// Registers its resource during static initialisation.
struct TResourceRegistrar {
    /// Registers the resource.
    TResourceRegistrar(const char* name, const char* type, const std::uint8_t* data,
                       std::size_t size) {
        RegisterResource(name, type, data, size);
    }
};

/// Names and types compare without regard to case. Null when there is no such resource.
const TResource* FindResource(const std::string& name, const std::string& type);
/// The resource's bytes; EResNotFound ("Resource TFORM1 not found") when there is none.
std::span<const std::uint8_t> LoadResource(const std::string& name, const std::string& type);

} // namespace vcl
