#pragma once
#include <vector>

// The instances of a shop singleton whose pointer ClearInstance let go of while they lived: kept so that
// DestroyInstance deletes them with the current one at teardown, instead of leaking them.
template <class T> std::vector<T*>& RetiredInstances() {
    static std::vector<T*> retired;
    return retired;
}

template <class T> void RetireInstance(T*& instance) {
    if (instance) RetiredInstances<T>().push_back(instance);
    instance = nullptr;
}

template <class T> void DeleteInstances(T*& instance) {
    delete instance;
    instance = nullptr;
    std::vector<T*>& retired = RetiredInstances<T>();
    for (T* old : retired) delete old;
    retired.clear();
}
