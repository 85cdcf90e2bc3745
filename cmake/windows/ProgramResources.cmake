# kelvane_program_resources(TARGET DESCRIPTION): gives a Windows program its
# embedded application manifest (the assembly identity, Common Controls 6 and
# DPI awareness; resource type 24, id 1) and a version resource whose numbers
# come from project(... VERSION ...), and the project's icon (id 1), which the
# window's class, the Start-menu entry and the .c3d files show.

# The icon, drawn from the project's SVG at the sizes Windows asks for.
find_program(KELVANE_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(KELVANE_ICOTOOL icotool REQUIRED)
set(KELVANE_COMPANY "the Kelvane developers")
set(KELVANE_PROGRAM_ICON "${CMAKE_BINARY_DIR}/icon/kelvane.ico")
set(svg "${PROJECT_SOURCE_DIR}/startup/resources/kelvane.svg")
set(draw "")
set(pictures "")
foreach(size 16 32 48 256)
  set(png "${CMAKE_BINARY_DIR}/icon/kelvane-${size}.png")
  list(APPEND draw COMMAND "${KELVANE_RSVG_CONVERT}" -w ${size} -h ${size} -o "${png}" "${svg}")
  list(APPEND pictures "${png}")
endforeach()
list(POP_BACK pictures large)
add_custom_command(
  OUTPUT "${KELVANE_PROGRAM_ICON}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/icon"
  ${draw}
  # The largest picture is kept as PNG inside the icon, as Windows does.
  COMMAND "${KELVANE_ICOTOOL}" -c -o "${KELVANE_PROGRAM_ICON}" ${pictures} -r "${large}"
  DEPENDS "${svg}"
  COMMENT "Drawing the program icon"
  VERBATIM)
add_custom_target(kelvane_icon DEPENDS "${KELVANE_PROGRAM_ICON}")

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
  set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}.rc" PROPERTIES OBJECT_DEPENDS
                              "${KELVANE_PROGRAM_ICON}")
  add_dependencies(${target} kelvane_icon)
endfunction()
