# The manifest the program carries and writes beside itself: an application
# manifest naming exactly the dependency files, relative to the program's
# folder, with no attribute the schema lacks; and it is the bytes the program
# file holds as its resource.
# Run as: cmake -DMANIFEST=... -DPROGRAM=... -DDEPENDENCY_FILES=a,b -P StartupManifest.cmake
file(READ "${MANIFEST}" manifest)
set(failures "")
foreach(part "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
             "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">"
             "<assemblyIdentity type=\"win32\" " "</assembly>")
  string(FIND "${manifest}" "${part}" at)
  if(at EQUAL -1)
    string(APPEND failures "  missing: ${part}\n")
  endif()
endforeach()
if(manifest MATCHES "size=")
  string(APPEND failures "  holds a size attribute\n")
endif()

string(REGEX MATCHALL "<file [^>]*>" elements "${manifest}")
set(expected "")
string(REPLACE "," ";" names "${DEPENDENCY_FILES}")
foreach(name IN LISTS names)
  list(APPEND expected "<file name=\"Dependencies\\${name}\"/>")
endforeach()
if(NOT elements STREQUAL expected)
  string(APPEND failures "  file elements: ${elements}\n  expected:      ${expected}\n")
endif()

file(READ "${MANIFEST}" manifest_hex HEX)
file(READ "${PROGRAM}" program_hex HEX)
string(FIND "${program_hex}" "${manifest_hex}" at)
if(at EQUAL -1)
  string(APPEND failures "  ${PROGRAM} does not carry these bytes\n")
endif()

if(failures)
  message(FATAL_ERROR "${MANIFEST}:\n${failures}")
endif()
