# Generates the source that carries the program's resources: every file of
# DEPENDENCY_FILES (comma-separated, from RESOURCE_DIR) as type DEPENDENCIES,
# and a manifest naming each of them (with its size, off Windows) as type
# MANIFEST, named after the program. A resource's name is its target file
# name with every blank removed. Run as: cmake -DRESOURCE_DIR=... -DDEPENDENCY_FILES=a,b
#   -DPROGRAM_NAME=... -DMANIFEST_OUTPUT=... -DOUTPUT=... [-DRC_OUTPUT=...] -P EmbedResources.cmake
# With RC_OUTPUT the resources become the program file's own Windows
# resources, compiled from that resource script, and the source looks them up.
string(REPLACE "," ";" files "${DEPENDENCY_FILES}")

# The manifest: UTF-8 with a byte-order mark, lines ending in CR LF. On
# Windows it is an application manifest of the system's schema: a namespace,
# a typed identity and file paths relative to the program's folder, and no
# attribute the schema lacks.
string(ASCII 239 187 191 bom)
set(nl "\r\n")
set(manifest "${bom}<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>${nl}")
if(RC_OUTPUT)
  string(APPEND manifest "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">${nl}")
  string(APPEND manifest "  <assemblyIdentity type=\"win32\" name=\"dependencies\" version=\"1.0.0.0\"/>${nl}")
else()
  string(APPEND manifest "<assembly manifestVersion=\"1.0\">${nl}")
  string(APPEND manifest "  <assemblyIdentity name=\"dependencies\" version=\"1.0.0.0\"/>${nl}")
endif()
foreach(name IN LISTS files)
  if(RC_OUTPUT)
    string(APPEND manifest "  <file name=\"Dependencies\\${name}\"/>${nl}")
  else()
    file(SIZE "${RESOURCE_DIR}/${name}" size)
    string(APPEND manifest "  <file name=\"Dependencies/${name}\" size=\"${size}\"/>${nl}")
  endif()
endforeach()
string(APPEND manifest "</assembly>${nl}")
file(WRITE "${MANIFEST_OUTPUT}" "${manifest}")

set(arrays "")
set(entries "")
set(names "")
set(index 0)
set(script "")
macro(embed type path target_name)
  string(REPLACE " " "" resource_name "${target_name}")
  if(RC_OUTPUT)
    # Names unquoted (windres joins neighbouring strings) and types in mixed
    # case (MANIFEST is the keyword of the system's own manifest type); the
    # system keeps both in capitals.
    string(SUBSTRING "${type}" 0 1 initial)
    string(SUBSTRING "${type}" 1 -1 rest)
    string(TOLOWER "${rest}" rest)
    # The content's hash makes the script change with the file, so that the
    # build compiles it again.
    file(MD5 "${path}" hash)
    string(APPEND script "${resource_name} ${initial}${rest} \"${path}\"  // ${hash}\n")
    string(APPEND entries "    {\"${type}\", \"${resource_name}\"},\n")
  else()
  file(READ "${path}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " hex "${hex}")
  string(APPEND arrays "constexpr uint8_t kResource${index}[] = {\n    ${hex}};\n")
  string(APPEND entries "    {\"${type}\", \"${resource_name}\", kResource${index}},\n")
  math(EXPR index "${index} + 1")
  endif()
endmacro()

foreach(name IN LISTS files)
  embed(DEPENDENCIES "${RESOURCE_DIR}/${name}" "${name}")
  string(APPEND names "    \"${name}\",\n")
endforeach()
embed(MANIFEST "${MANIFEST_OUTPUT}" "${PROGRAM_NAME}.manifest")

if(RC_OUTPUT)
  file(WRITE "${RC_OUTPUT}.new" "// Generated from startup/resources by EmbedResources.cmake; do not edit.\n${script}")
  file(COPY_FILE "${RC_OUTPUT}.new" "${RC_OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${RC_OUTPUT}.new")
  file(WRITE "${OUTPUT}.new" "// Generated from startup/resources by EmbedResources.cmake; do not edit.
#include <vector>

#include \"platform/win32/ProgramResources.h\"
#include \"startup/EmbeddedResources.h\"

namespace startup {
namespace {

constexpr platform::win32::ResourceName kNames[] = {
${entries}};

constexpr std::string_view kDependencyFiles[] = {
${names}};

}  // namespace

// Looked up once; the system keeps a program file's resources loaded while it runs.
std::span<const EmbeddedResource> EmbeddedResources() {
    static const std::vector<EmbeddedResource> resources = [] {
        std::vector<EmbeddedResource> found;
        for (const auto& [type, name] : kNames)
            if (const auto bytes = platform::win32::ProgramResource(type, name)) found.push_back({type, name, *bytes});
        return found;
    }();
    return resources;
}

std::span<const std::string_view> DependencyFileNames() { return kDependencyFiles; }

}  // namespace startup
")
else()
file(WRITE "${OUTPUT}.new" "// Generated from startup/resources by EmbedResources.cmake; do not edit.
#include \"startup/EmbeddedResources.h\"

namespace startup {
namespace {

${arrays}
constexpr EmbeddedResource kResources[] = {
${entries}};

constexpr std::string_view kDependencyFiles[] = {
${names}};

}  // namespace

std::span<const EmbeddedResource> EmbeddedResources() { return kResources; }

std::span<const std::string_view> DependencyFileNames() { return kDependencyFiles; }

}  // namespace startup
")
endif()
# Only a changed source is rebuilt.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
