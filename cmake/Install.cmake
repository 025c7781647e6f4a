# The installed game: PREFIX/bin/skyhop (and skyhop-window, which it starts for the window) finds its content in PREFIX/share/skyhop, wherever the prefix
# is moved; a desktop entry, icons and AppStream metainfo put it in the desktop's menu and software
# centre; `cpack -G DEB` packages the same tree.
include(GNUInstallDirs)

set(SKYHOP_APP_ID org.skyhop.skyhop)
set(SKYHOP_SCREENSHOT_URL "https://skyhop.example/screenshots" CACHE STRING
    "where the screenshots installed in share/skyhop/screenshots are published, for the metainfo")
set(SKYHOP_ICON_SIZES 16 24 32 48 64 128 256 512)

install(TARGETS skyhop skyhop-window RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/skyhop)
install(FILES data/${SKYHOP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(data/${SKYHOP_APP_ID}.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${SKYHOP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${SKYHOP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are painted by the game itself, so no image file ships in the sources.
set(icons)
foreach(size ${SKYHOP_ICON_SIZES})
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons
    COMMAND skyhop screenshot --icon ${size} ${icon}
    DEPENDS skyhop VERBATIM)
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${SKYHOP_APP_ID}.png)
endforeach()
add_custom_target(skyhop_icons ALL DEPENDS ${icons})

# The metainfo's screenshots, taken by the installed game at install time; they need a display
# (or xvfb-run), and an install without one goes on without them, saying so.
install(CODE "
  set(shots \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/skyhop/screenshots\")
  set(game \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/skyhop\")
  set(display \"\")
  if(\"\$ENV{DISPLAY}\" STREQUAL \"\" AND \"\$ENV{WAYLAND_DISPLAY}\" STREQUAL \"\")
    find_program(xvfb_run xvfb-run)
    if(xvfb_run)
      set(display \${xvfb_run} -a)
    endif()
  endif()
  file(MAKE_DIRECTORY \${shots})
  foreach(shot \"home;0\" \"level;2\" \"levels;12\" \"shop;13\")
    list(GET shot 0 name)
    list(GET shot 1 scene)
    # The display drivers keep memory until exit, which a sanitizer build would call a leak.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 \${display} \${game} screenshot --scene \${scene} \${shots}/\${name}.png
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
    if(result EQUAL 0)
      message(STATUS \"Screenshot: \${shots}/\${name}.png\")
    else()
      message(WARNING \"no screenshot \${name}.png for the metainfo: \${error}\")
    endif()
  endforeach()
")

set(CPACK_PACKAGE_NAME skyhop)
set(CPACK_PACKAGE_VENDOR "The Skyhop developers")
set(CPACK_PACKAGE_CONTACT "The Skyhop developers <skyhop@skyhop.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hop a bouncing ball across floating tiles")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the game links name their own Debian packages (dpkg-shlibdeps); the font is read by path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
