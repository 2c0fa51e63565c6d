#include "platform/core/Scene.h"
int main() { engine::Scene s; return s.LiveObjectCount() == 0 ? 0 : 1; }
