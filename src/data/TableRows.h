#pragma once
#include <vector>

#include "core/Ar.h"
#include "data/PropBase.h"

// Reads a u32 row count and that many rows through `read(ar, row)`, appending them to `rows`. The count
// is cut to the rows of `rowSize` bytes the archive still holds (logged under `what`).
template <class Row, class Read>
void ReadRows(CAr& ar, unsigned rowSize, const char* what, std::vector<Row>& rows, Read read) {
    const unsigned count = BoundedCount(ar.GetDWord(), RemainingBytes(ar), rowSize, what);
    for (unsigned i = 0; i < count; ++i) {
        Row row;
        read(ar, row);
        rows.push_back(row);
    }
}
