#pragma once
#include <vector>

#include "data_fixture.h"

// The records of an id index or a pointer list, in order, empty entries skipped: what the round trips
// compare with the records a file was written from.
template <class R> std::vector<R> Filled(const std::vector<R*>& index) {
    std::vector<R> out;
    for (R* record : index)
        if (record) out.push_back(*record);
    return out;
}
