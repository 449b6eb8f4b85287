# Installing the game as a Linux game: the binary, its assets, a desktop entry and the icon.
#   cmake --install build [--prefix DIR] [--strip]
#   cd build && cpack -G DEB                 # crease_<version>_<arch>.deb
# The game finds its assets at ../share/crease from its binary (platform/App.h), so these
# folders are fixed rather than taken from GNUInstallDirs, and any prefix works.

install(TARGETS crease RUNTIME DESTINATION bin)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/crease.desktop DESTINATION share/applications)

if(TARGET assets)
  set(crease_assets ${PROJECT_BINARY_DIR}/assets)
  install(DIRECTORY ${crease_assets}/ DESTINATION share/crease)
  # The icon in every size the generator paints (Icon/crease-<pixels>.png), each as the theme
  # names it; found when installing, so the sizes are listed only in the generator.
  install(CODE "set(crease_icons \"${crease_assets}/Icon\")")
  install(CODE [[
    file(GLOB icons "${crease_icons}/crease-*.png")
    if(NOT icons)
      message(FATAL_ERROR "no icons in ${crease_icons}: build the assets first")
    endif()
    foreach(icon ${icons})
      string(REGEX REPLACE "^.*/crease-([0-9]+)\\.png$" "\\1" px "${icon}")
      file(INSTALL "${icon}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/${px}x${px}/apps"
           RENAME crease.png)
    endforeach()
  ]])
endif()

set(CPACK_PACKAGE_NAME crease)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Crease")
set(CPACK_PACKAGE_CONTACT "Crease developers <crease@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D cricket tournament game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Pick one of eight national sides and play it through a tournament against computer sides:\n"
       "two groups of four, a points table, a semi-final and a final, in matches of 3 to 20 overs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binary links (SDL2, epoxy, SQLite, FreeType, the C++ runtime) by
# dpkg-shlibdeps; epoxy opens libGL and libEGL itself, so those are named, and Mesa's drivers
# are recommended (a machine with another GL vendor has its own).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
include(CPack)
