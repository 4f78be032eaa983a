# Column-name constants generated from the table catalogue at build time:
#   #include "columns/MAS_STOCK.h"   ...   item.text(MAS_STOCK::M_DESC)
# A misspelt column is then a compile error. Any library that names columns links quorvel_columns.

set(COLUMN_NAMES_CATALOGUE ${CMAKE_SOURCE_DIR}/resources/schema/catalogue.txt)
set(COLUMN_NAMES_ROOT ${CMAKE_BINARY_DIR}/generated)
set(COLUMN_NAMES_STAMP ${COLUMN_NAMES_ROOT}/columns.stamp)

# The headers the catalogue gives today, so that the build knows them as outputs; a table added
# later is generated all the same, its header is only unknown to 'clean' until the next configure.
file(STRINGS ${COLUMN_NAMES_CATALOGUE} COLUMN_NAMES_TABLES REGEX "^[A-Za-z_][A-Za-z0-9_]*[ \t]+[A-Za-z]+[ \t]*$")
list(TRANSFORM COLUMN_NAMES_TABLES REPLACE "^([A-Za-z0-9_]+).*$" "${COLUMN_NAMES_ROOT}/columns/\\1.h")

add_custom_command(
    OUTPUT ${COLUMN_NAMES_STAMP}
    BYPRODUCTS ${COLUMN_NAMES_TABLES}
    COMMAND ${CMAKE_COMMAND} -DCATALOGUE=${COLUMN_NAMES_CATALOGUE}
            -DOUTPUT_DIR=${COLUMN_NAMES_ROOT}/columns -DSTAMP=${COLUMN_NAMES_STAMP}
            -P ${CMAKE_CURRENT_LIST_DIR}/GenerateColumnNames.cmake
    DEPENDS ${COLUMN_NAMES_CATALOGUE} ${CMAKE_CURRENT_LIST_DIR}/GenerateColumnNames.cmake
    COMMENT "Generating column names from the table catalogue"
    VERBATIM)

add_library(quorvel_columns INTERFACE ${COLUMN_NAMES_STAMP})
target_include_directories(quorvel_columns INTERFACE ${COLUMN_NAMES_ROOT})
target_link_libraries(quorvel_columns INTERFACE Qt6::Core)
