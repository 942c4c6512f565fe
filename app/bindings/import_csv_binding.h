#pragma once

// The binding of /import-csv: a VendaroV2CsvImportController created when the
// screen first looks it up and removed (and so reset) with the route. The
// route argument is the optional finish callback.
class ImportCsvBinding {
public:
    static void dependencies();
};
