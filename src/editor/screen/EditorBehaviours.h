#pragma once
// Makes the editor screen known to the scene files by its class name, "CEditor".
void RegisterEditorBehaviours();
