# The country assets (catalogue and names), generated at build time from
# iso-codes and libphonenumber by a small tool and compiled into the library.
set(KESTRUM_ISO_3166 /usr/share/iso-codes/json/iso_3166-1.json CACHE FILEPATH "iso-codes' ISO 3166-1 list")
if(NOT EXISTS ${KESTRUM_ISO_3166})
  message(FATAL_ERROR "${KESTRUM_ISO_3166} is missing: install iso-codes (scripts/setup.sh)")
endif()

add_executable(country_asset_generator ${CMAKE_SOURCE_DIR}/tools/country_asset_generator.cpp)
target_link_libraries(country_asset_generator PRIVATE Kestrum::phonenumber Boost::json)
set_target_properties(country_asset_generator PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(KESTRUM_COUNTRIES_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
set(KESTRUM_COUNTRY_FILES
    ${KESTRUM_COUNTRIES_DIR}/assets/files/country_catalogue.json
    ${KESTRUM_COUNTRIES_DIR}/assets/files/countries.json)
add_custom_command(
  OUTPUT ${KESTRUM_COUNTRY_FILES}
  COMMAND country_asset_generator ${KESTRUM_ISO_3166} ${KESTRUM_COUNTRIES_DIR}
  DEPENDS country_asset_generator ${KESTRUM_ISO_3166}
  COMMENT "Generating the country assets"
  VERBATIM)
qt_add_resources(App countries PREFIX "/" BASE ${KESTRUM_COUNTRIES_DIR} FILES ${KESTRUM_COUNTRY_FILES})
