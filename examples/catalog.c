/* The catalogue from C: a record by its name, its columns with units, and the text of its status. */
#include <zizO1234zi/zizO1234zi.h>
#include <zizO1234zi/zizCatalog.h>
#include <stdio.h>
int main(void) {
    const ziz_export_info *e = ziz_catalog_export("computeGenValues_ph");
    const ziz_quantity_info *q = ziz_catalog_quantity("P"); /* an alias of p */
    double p = 1e6, h = 3e5, row[ZIZ_ARRAY_COLUMNS_computeGenValues_ph];
    int status = 0;
    size_t j;
    if (e == NULL || q == NULL || e->record_twin == NULL) return 1;
    InitialDll();
    if (e->record_twin(1, &p, &h, row, e->columns, &status) != ZIZ_ARRAY_OK) return 1;
    for (j = 0; j < e->columns; ++j) printf("%s = %.6g %s\n", e->column[j].name, row[j], e->column[j].unit);
    printf("status %d: %s (%s)\n", status, ziz_status_text(status), ziz_status_is_error(status) ? "error" : "valid");
    printf("%s is %s in %s\n", "P", q->name, q->unit);
    ReleaseDll();
    return 0;
}
