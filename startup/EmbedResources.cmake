# Generates the source that carries the program's resources: every file of
# DEPENDENCY_FILES (comma-separated, from RESOURCE_DIR) as type DEPENDENCIES,
# and a manifest naming each of them with its size as type MANIFEST, named
# after the program. A resource's name is its target file name with every
# blank removed. Run as: cmake -DRESOURCE_DIR=... -DDEPENDENCY_FILES=a,b
#   -DPROGRAM_NAME=... -DMANIFEST_OUTPUT=... -DOUTPUT=... -P EmbedResources.cmake
string(REPLACE "," ";" files "${DEPENDENCY_FILES}")

# The manifest: UTF-8 with a byte-order mark, lines ending in CR LF.
string(ASCII 239 187 191 bom)
set(nl "\r\n")
set(manifest "${bom}<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>${nl}")
string(APPEND manifest "<assembly manifestVersion=\"1.0\">${nl}")
string(APPEND manifest "  <assemblyIdentity name=\"dependencies\" version=\"1.0.0.0\"/>${nl}")
foreach(name IN LISTS files)
  file(SIZE "${RESOURCE_DIR}/${name}" size)
  string(APPEND manifest "  <file name=\"Dependencies/${name}\" size=\"${size}\"/>${nl}")
endforeach()
string(APPEND manifest "</assembly>${nl}")
file(WRITE "${MANIFEST_OUTPUT}" "${manifest}")

set(arrays "")
set(entries "")
set(names "")
set(index 0)
macro(embed type path target_name)
  file(READ "${path}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " hex "${hex}")
  string(REPLACE " " "" resource_name "${target_name}")
  string(APPEND arrays "constexpr uint8_t kResource${index}[] = {\n    ${hex}};\n")
  string(APPEND entries "    {\"${type}\", \"${resource_name}\", kResource${index}},\n")
  math(EXPR index "${index} + 1")
endmacro()

foreach(name IN LISTS files)
  embed(DEPENDENCIES "${RESOURCE_DIR}/${name}" "${name}")
  string(APPEND names "    \"${name}\",\n")
endforeach()
embed(MANIFEST "${MANIFEST_OUTPUT}" "${PROGRAM_NAME}.manifest")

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
# Only a changed source is rebuilt.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
