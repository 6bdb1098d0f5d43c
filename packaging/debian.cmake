# The Debian package, made by CPack's DEB generator from the install rules: scripts/package
# builds it in Release into build-package/.

# Debian keeps a package's history beside its copyright, compressed without a time stamp.
set(dir5_changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${dir5_changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${dir5_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
    COMMENT "Compressing the package's changelog")
add_custom_target(package_changelog ALL DEPENDS ${dir5_changelog})
install(FILES ${dir5_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The user guide is registered with doc-base, so documentation browsers list it.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/doc-base
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base RENAME ${DIR5_PACKAGE_NAME})

# A stripped install (the package's) drops the compiler's .comment and .note sections from the
# programs and their libraries as well, as Debian's own tools strip them.
install(CODE "set(dir5_objcopy \"${CMAKE_OBJCOPY}\")
              set(dir5_binary_dirs \"${CMAKE_INSTALL_BINDIR};${CMAKE_INSTALL_LIBDIR};lib\")")
install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP AND dir5_objcopy)
        set(dir5_binaries)
        foreach(dir IN LISTS dir5_binary_dirs)
            file(GLOB_RECURSE found "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${dir}/*")
            list(APPEND dir5_binaries ${found})
        endforeach()
        list(REMOVE_DUPLICATES dir5_binaries)
        foreach(binary IN LISTS dir5_binaries)
            if(IS_SYMLINK "${binary}")
                continue()
            endif()
            file(READ "${binary}" magic LIMIT 4 HEX)
            if(magic STREQUAL "7f454c46")
                execute_process(COMMAND "${dir5_objcopy}" --remove-section=.comment
                                        --remove-section=.note "${binary}"
                                COMMAND_ERROR_IS_FATAL ANY)
            endif()
        endforeach()
    endif()
]])

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${DIR5_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vesk VAZ calculator developers")
set(CPACK_PACKAGE_CONTACT ${DIR5_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DIR5_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The libraries the program links decide its dependencies, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop's opener starts the help, the documentation site and the scene viewer.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bridle calculator for the DIR5 para-wing kite")
# The long description: CPack indents it and marks the empty lines as Debian wants.
set(CPACK_PACKAGE_DESCRIPTION [=[
Vesk VAZ calculator sizes a DIR5 para-wing kite, a rectangular centre panel
with a triangular wing on each side, from one dimension: the length of the
centre panel. It derives every other dimension of the planform, the sail
surface and the spacing of the bridle points, and scales the eighteen
bridle line lengths with it.

From the line lengths, with brake lines where chosen, or from one primary
length per row of a cascade bridle, it solves the cross-sections the canopy
takes, draws them with their lines and marks in red every length that no
profile can satisfy, before a line is cut. A 3-D view shows the kite with
its lines as the design changes. For the workshop it tells the range of
lengths that fits each line and makes a cut list with loop and sleeve
allowances and a printable sheet.

Designs are saved as .DIR5.txt dimension files and can be rendered as
VRML 2.0 scenes and exported as binary glTF 2.0 models. A batch mode does
the same without a window.]=])
include(CPack)
