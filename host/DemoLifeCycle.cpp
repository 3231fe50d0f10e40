// The demo mode "lifecycle" (also what --demo without a name runs): the host's
// main window opens, the module goes through its whole life cycle with every
// step, interface and command of its table printed as the host sees it, then a
// skinned view of the current skin shows inside the main window.
#include "host/DemoModes.h"
#include "host/HostDemoView.h"
#include "host/HostLifeCycle.h"

namespace {

int RunLifeCycleDemo(SDemoContext& context) {
    HWND window = context.host.MainWindow();
    context.print(window ? L"host: main window open" : L"host: main window could not be made");
    PumpPendingMessages();

    SLifeCycleResult result = RunModuleLifeCycle(context.host, context.create);
    for (const CString& line : result.report) context.print(L"  " + line);
    for (const SReceivedCommand& command : context.host.MainModule().ReceivedCommands())
        context.print(L"host: received command " + command.name);

    // On a real display the view stays until a person closes the main window.
    SDemoViewOptions options = context.view;
    options.untilClosed = GetEnvironmentVariableW(L"ZELVIO_DEMO_DISPLAY", nullptr, 0) > 0;
    SDemoViewResult view = ShowDemoView(context.host, context.create, options);
    for (const CString& line : view.report) context.print(L"host: " + line);
    if (!view.shown) {
        result.failures.push_back(L"the skinned demo view did not open");
        result.completed = false;
    }
    for (const CString& failure : result.failures) context.print(L"host: FAILED " + failure);
    context.print(result.completed ? L"host: life cycle completed" : L"host: life cycle failed");
    return result.completed ? 0 : 1;
}

CDemoModeRegistration g_lifeCycle({L"lifecycle",
                                   L"the module's life cycle, its interfaces and command table, then a skinned view",
                                   RunLifeCycleDemo});

}  // namespace
