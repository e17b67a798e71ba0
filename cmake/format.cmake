# House style: `format` rewrites every tracked C++ file with clang-format,
# `format-check` fails on any file that differs (scripts/setup.sh test runs it).
find_program(ORDALIS_CLANG_FORMAT NAMES clang-format)
if(ORDALIS_CLANG_FORMAT)
    add_custom_target(format
        COMMAND ${CMAKE_COMMAND} -E env CLANG_FORMAT=${ORDALIS_CLANG_FORMAT} ${PROJECT_SOURCE_DIR}/scripts/format.sh
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "clang-format over the tracked C++ files"
        VERBATIM)
    add_custom_target(format-check
        COMMAND ${CMAKE_COMMAND} -E env CLANG_FORMAT=${ORDALIS_CLANG_FORMAT} ${PROJECT_SOURCE_DIR}/scripts/format.sh check
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "Checking the tracked C++ files against .clang-format"
        VERBATIM)
else()
    message(STATUS "clang-format not found: no format and format-check targets")
endif()
