#include "shell/ui/MasterWindows.h"

#include "data/ui/TfrmFileMain.h"
#include "masters/store/ui/StoreWindows.h"
#include "shell/ui/TfrmSystem.h"
#include "shell/ui/WindowRegistry.h"

void registerMasterWindows() {
    for (const FileWindowRegistration &registration : StoreWindows::registrations()) {
        WindowRegistry::instance().addWindow(
            registration.windowNumber, [create = registration.create](TfrmSystem &frame) {
                return static_cast<QWidget *>(create(frame.fileWindowHost(), nullptr));
            });
    }
}
