/*
 * Reaches the configuration panel through functions exported by a library that is loaded at run
 * time. The constructor loads it once; each call then looks up its export by name, turns Qt values
 * into C pointers where needed and passes the function's result back unchanged. If the library or
 * the export is missing, nothing is called and the answer is nullopt, which stays distinct from a
 * returned 0.
 */
#include "hdcorvo/app/PanelLibrary.h"

#include "corvo_hd/CorvoHdExports.h"

#include <vector>

PanelLibrary::PanelLibrary(const QString &fileName) : m_library(fileName)
{
    // Never unloaded: the panel and its dialogs are objects of the library's code.
    m_library.setLoadHints(QLibrary::PreventUnloadHint);
    // The hint is set first so that it applies to this load. A failure is not reported here; it
    // shows as nullopt from the calls.
    m_library.load();
}

template <typename Fn> Fn PanelLibrary::resolve(const char *name)
{
    // QLibrary::resolve would try to load the library by itself, so the isLoaded test prevents a
    // new attempt on every call after a failed load.
    return m_library.isLoaded() ? reinterpret_cast<Fn>(m_library.resolve(name)) : nullptr;
}

std::optional<int> PanelLibrary::CreateConfigDlg(QWidget *parent, QPoint position, const QString &workFolder)
{
    const auto fn = resolve<CreateConfigDlgFn>("CreateConfigDlg");
    if (!fn)
        return std::nullopt;
    const QByteArray folder = workFolder.toUtf8();
    // Both pointers refer to locals of this call and are valid only until it returns.
    return fn(parent, &position, folder.constData());
}

std::optional<int> PanelLibrary::LoadConfig(const QString &path, const QByteArray &dvrInfo, const QByteArray &storage,
                                            const NameLists &lists, int model)
{
    const auto fn = resolve<LoadConfigFn>("LoadConfig");
    if (!fn)
        return std::nullopt;
    // The panel copies the names during the call; they only have to live until it returns.
    std::array<ConfigNameList, 5> blocks {};
    for (size_t l = 0; l < lists.size(); ++l) {
        // Of 120 names the first 99 are passed; pointers past the count stay null from the
        // initialisation above.
        blocks[l].count = qMin(int(lists[l].size()), 99);
        for (int i = 0; i < blocks[l].count; ++i)
            blocks[l].names[i] = lists[l][i].constData();
    }
    const QByteArray file = path.toUtf8();
    constexpr int listLength = 400;
    return fn(file.constData(), dvrInfo.constData(), int(dvrInfo.size()), storage.constData(), int(storage.size()),
              &blocks[0], listLength, &blocks[1], listLength, &blocks[2], listLength, &blocks[3], listLength,
              &blocks[4], listLength, 0, 0, model);
}

std::optional<int> PanelLibrary::ShowConfigDlg(int command)
{
    const auto fn = resolve<ShowConfigDlgFn>("ShowConfigDlg");
    // The explicit optional is needed because int and nullopt have no common type for the
    // conditional.
    return fn ? std::optional<int>(fn(command)) : std::nullopt;
}

std::optional<int> PanelLibrary::SaveConfig(const QString &path)
{
    const auto fn = resolve<SaveConfigFn>("SaveConfig");
    if (!fn)
        return std::nullopt;
    const QByteArray file = path.toUtf8();
    return fn(file.constData());
}

std::optional<int> PanelLibrary::LoadSystemLog(int unused)
{
    const auto fn = resolve<LoadSystemLogFn>("LoadSystemLog");
    return fn ? std::optional<int>(fn(unused)) : std::nullopt;
}

std::optional<int> PanelLibrary::OnCloseConfigDlg()
{
    const auto fn = resolve<OnCloseConfigDlgFn>("OnCloseConfigDlg");
    return fn ? std::optional<int>(fn()) : std::nullopt;
}
