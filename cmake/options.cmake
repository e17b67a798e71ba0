# One interface target carries the warnings and defines every target of ours builds with.
add_library(ordalis_options INTERFACE)
target_compile_features(ordalis_options INTERFACE cxx_std_20)
target_compile_options(ordalis_options INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Wunused -Wold-style-cast -Woverloaded-virtual>
    $<$<CXX_COMPILER_ID:MSVC>:/W4 /utf-8>)
target_compile_definitions(ordalis_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT QT_USE_QSTRINGBUILDER)

# ordalis_core_library(NAME <target> DEPS <core libs...> PRIVATE_DEPS <libs...>)
# A static library made of every .cpp of the calling folder. DEPS are the core
# libraries its headers and sources include; PRIVATE_DEPS the libraries no
# public header of the folder exposes.
function(ordalis_core_library)
    cmake_parse_arguments(ARG "" "NAME" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${ARG_NAME} STATIC ${sources})
    target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${ARG_NAME} PUBLIC ordalis_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    set_property(TARGET ${ARG_NAME} PROPERTY ORDALIS_CORE_DEPS ${ARG_DEPS})
endfunction()
