# Installs the build into a fresh prefix, as a builder would with `cmake --install`, and
# checks that the program, its window library, its guide, its desktop entry, its
# icon and its file type are all there, the file type known to the desktop's MIME database,
# and that the installed program finds its window.
# Run with -DBUILD_DIR=... -DPREFIX=... -DWINDOW_MODULE=... -DKITE_VIEW_MODULE=... (the
# modules' paths under PREFIX)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}): ${errors}")
endif()

foreach(installed
        bin/Vesk_VAZ_calculator
        ${WINDOW_MODULE}
        ${KITE_VIEW_MODULE}
        share/doc/vesk-vaz-calculator/Vesk_VAZ_calculator.html
        share/doc/vesk-vaz-calculator/workshop_sheet.png
        share/doc/vesk-vaz-calculator/trim_session.png
        share/applications/vesk-vaz-calculator.desktop
        share/icons/hicolor/scalable/apps/vesk-vaz-calculator.svg
        share/mime/packages/vesk-vaz-calculator.xml
        share/mime/application/x-dir5-dimensions.xml)
    if(NOT EXISTS "${PREFIX}/${installed}")
        message(FATAL_ERROR "not installed: ${installed}")
    endif()
endforeach()

file(READ "${PREFIX}/share/mime/globs2" globs)
if(NOT globs MATCHES "application/x-dir5-dimensions:\\*\\.dir5\\.txt")
    message(FATAL_ERROR "the MIME database does not map *.DIR5.txt: ${globs}")
endif()
file(READ "${PREFIX}/share/applications/vesk-vaz-calculator.desktop" entry)
if(NOT entry MATCHES "MimeType=application/x-dir5-dimensions;" OR
   NOT entry MATCHES "Exec=Vesk_VAZ_calculator %f")
    message(FATAL_ERROR "the desktop entry does not open dimension files: ${entry}")
endif()
# Two files are refused by the window itself (status 2), once its library is loaded; a
# program that cannot load it says so with status 1. A window that opens instead would wait for
# a user: the timeout makes that a failure rather than a hang.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=minimal
                        "${PREFIX}/bin/Vesk_VAZ_calculator" one.DIR5.txt two.DIR5.txt
                TIMEOUT 20
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR errors MATCHES "cannot be started")
    message(FATAL_ERROR "the installed program did not start its window (${status}): ${errors}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
