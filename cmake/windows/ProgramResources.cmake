# kelvane_program_resources(TARGET DESCRIPTION): gives a Windows program its
# embedded application manifest (the assembly identity, Common Controls 6 and
# DPI awareness; resource type 24, id 1) and a version resource whose numbers
# come from project(... VERSION ...).
function(kelvane_program_resources target description)
  set(KELVANE_RC_NAME ${target})
  set(KELVANE_RC_DESCRIPTION "${description}")
  set(numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK})
  list(TRANSFORM numbers REPLACE "^$" "0")
  list(LENGTH numbers count)
  while(count LESS 4)
    list(APPEND numbers 0)
    math(EXPR count "${count} + 1")
  endwhile()
  list(JOIN numbers "." KELVANE_RC_VERSION4)
  list(JOIN numbers "," KELVANE_RC_VERSION_COMMAS)
  set(KELVANE_RC_MANIFEST "${CMAKE_CURRENT_BINARY_DIR}/${target}.exe.embedded.manifest")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/windows/Program.manifest.in" "${KELVANE_RC_MANIFEST}" @ONLY)
  configure_file("${PROJECT_SOURCE_DIR}/cmake/windows/Program.rc.in" "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc" @ONLY)
  target_sources(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
endfunction()
