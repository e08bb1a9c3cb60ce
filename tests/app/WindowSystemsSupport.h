// Systems put into a started main window as the "New" command would: into
// the project, onto a system page of their own, the reference settled.
#pragma once

#include "CvbkPackProject.h"
#include "MQuelvor.h"
#include "UvbkQuelvorFolders.h"
#include "Zav.PackSystem.h"

#include <memory>

namespace apptest {

// The compressor database the window loaded.
inline TvbkManufacturerList& Database(TFQuelvor& Window)
{
    return GetManufacturerList(*Window.ProductVersionHandler());
}

inline TvbkPackSystem& AddSystem(TFQuelvor& Window, std::unique_ptr<TvbkPackSystem> System)
{
    TvbkPackSystemList& systems = Window.Project()->Systems();
    TvbkPackSystem& added = systems.Items(systems.Add(std::move(System)));
    Window.AddSystemPage(added);
    Window.UpdateReference();
    return added;
}

}  // namespace apptest
