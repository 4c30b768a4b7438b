#pragma once
// The one way to reach a process-wide single instance: Singleton<DataPool>::instance(). The instance
// is made on first use and released when the process exits. Registries also derive from
// Singleton<Registry>, so the holder is reachable as the class's own _instance.
#include <memory>

template <class T>
class Singleton {
  public:
    static T& instance() {
        if (!_instance) _instance.reset(new T());
        return *_instance;
    }

    // Ends the instance now (tools that load another data folder, tests); the next instance() makes
    // a fresh one.
    static void destroyInstance() { _instance.reset(); }

  protected:
    Singleton() = default;
    ~Singleton() = default;

    static inline std::unique_ptr<T> _instance;
};
