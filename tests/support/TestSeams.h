#pragma once

#include <QtGlobal>

#include <functional>

class Downloader;
class KeptUrl;
class MsgBox;
class OfflineDictionaryCacheThread;
class OfflineUtilities;
class OxfordDataModel;
class QString;
class SelectResultWindow;
class TranslationFunctionPage;

// The program's seams for its tests, benchmarks and fuzz targets: timers a case does not test
// lengthened, folders pointed at fixtures, a cap lowered, a hook into a worker. A class with a
// seam keeps it private and names this class its friend, so its public face stays the
// program's own.
//
// The functions are templates, so that this header names no program header and serves every
// layer: each is made where it is called, beside the header of the class it reaches (the
// defaults name the class of a static seam).
class TestSeams {
public:
    // Downloads larger than this fail.
    template <class D> static void setMaxFileBytes(D& downloader, qint64 bytes) {
        downloader.setMaxFileBytes(bytes);
    }

    // The offline resources folder; an empty path restores the one beside the program. Set
    // before the first use of the offline engine.
    template <class U = OfflineUtilities> static void setResourcesPath(const QString& path) {
        U::setResourcesPath(path);
    }
    // The Oxford/Collins database read; an empty path restores the resources folder's. Set
    // before the first model is made.
    template <class M = OxfordDataModel> static void setOxfordDatabasePath(const QString& path) {
        M::setDatabasePath(path);
    }
    // Called on the worker once it has listed a dictionary's files.
    template <class T>
    static void setFileListedHook(T& thread, std::function<void(OfflineDictionaryCacheThread&)> hook) {
        thread.setFileListedHook(std::move(hook));
    }

    // The floating window's close delay; a running timer starts again with it.
    template <class W> static void setCloseDelayMs(W& window, int ms) { window.setCloseDelayMs(ms); }
    // The translation page's wait for a translation, and its sentence worker's reply wait
    // and pause between attempts.
    template <class P> static void setRequestTimeoutMs(P& page, int ms) { page.setRequestTimeoutMs(ms); }
    template <class P> static void setSentenceWaits(P& page, int replyMs, int retryPauseMs) {
        page.setSentenceWaits(replyMs, retryPauseMs);
    }

    // The services' base URLs kept from the URL table are read again at their next use: for
    // a case that names a service of its own.
    template <class K = KeptUrl> static void forgetKeptUrls() { K::forgetAll(); }

    // How long a note of the message box stays before it closes itself.
    template <class B> static void setAutoCloseMs(B& box, int ms) { box.setAutoCloseMs(ms); }
};
