#pragma once
// The debug pages every title gets, which the manager builds at start-up: the main menu, system
// information (with quality and device scores under it), build information, the scene
// hierarchy (with the component inspector under it), the scene loader and the asset report.

#include "framework/debug/VelmDebugMenu_AssetReport.h"
#include "framework/debug/VelmDebugMenu_BuildInfo.h"
#include "framework/debug/VelmDebugMenu_MainMenu.h"
#include "framework/debug/VelmDebugMenu_SceneHierarchy.h"
#include "framework/debug/VelmDebugMenu_SceneLoader.h"
#include "framework/debug/VelmDebugMenu_SystemInfo.h"
#include "framework/debug/VelmDebugMenu_SystemObject.h"
