# What `cmake --install` puts under its prefix. The programs look for their content in ../share/stormvale, so the
# installation repeats the build folder's layout: the programs in bin, and beside them copies of what the build folder
# only links to. The player's own files go to the XDG folders, never under the prefix.

install(TARGETS stormvale stormvale-server stormvale-drive RUNTIME DESTINATION bin)
install(DIRECTORY assets/ DESTINATION share/stormvale/assets)
install(DIRECTORY ${CMAKE_BINARY_DIR}/baked/ DESTINATION share/stormvale/baked PATTERN "*_stamps.json" EXCLUDE)

# The icon is the game's emblem, drawn at each size that desktops look for.
set(icon_source ${PROJECT_SOURCE_DIR}/assets/sprites/emblem.svg)
set(icons)
foreach(size 48 128 256)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/stormvale.png)
  add_custom_command(OUTPUT ${icon} DEPENDS stormvale-bake ${icon_source} COMMENT "Drawing the ${size}px icon"
    COMMAND stormvale-bake icon ${icon_source} ${icon} --size ${size} VERBATIM)
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  list(APPEND icons ${icon})
endforeach()
add_custom_target(icons ALL DEPENDS ${icons})

# The menu entry starts the program by its full path, so that it works from any prefix, on the PATH or not.
set(desktop_entry ${CMAKE_BINARY_DIR}/dist/stormvale.desktop)
install(CODE "
  set(program \"\${CMAKE_INSTALL_PREFIX}/bin/stormvale\")
  configure_file(${PROJECT_SOURCE_DIR}/dist/stormvale.desktop.in ${desktop_entry} @ONLY)")
install(FILES ${desktop_entry} DESTINATION share/applications)
