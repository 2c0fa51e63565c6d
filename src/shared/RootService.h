#pragma once
// The application root offers its services one narrow interface at a time (texts, profile,
// screens, dialogs, ads, purchases), each declared by the library whose types it names. While
// the root runs it publishes itself here as each of them; code below the root asks for the
// one it uses and names nothing of the root. nullptr while there is no root.
template <class Service>
struct RootService {
  static inline Service* gCurrent = nullptr;
};

template <class Service>
Service* Root() {
  return RootService<Service>::gCurrent;
}
