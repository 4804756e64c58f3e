// What the page uses of the program's module, which emscripten's code makes
// from the object the page gives createTolvane.

interface TolvaneModule {
  /** The console's hooks (src/console_web.cpp calls them). */
  tolvaneWrite(view: Uint8Array<ArrayBuffer>): number;
  tolvaneYield(): Promise<void>;
  tolvaneRead(size: number): Promise<Uint8Array>;
  /** Called once the program is loaded and may run. */
  onRuntimeInitialized?(): void;
  /** Called when the program cannot go on. */
  onAbort?(what?: unknown): void;
  /** Added by emscripten: calls the program's `main`, awaiting its reads. */
  ccall(name: "main", returns: "number", types: [], args: [],
        options: { async: true }): Promise<number>;
  /** Added by emscripten: the program's stack pointer, and its reset. */
  stackSave(): number;
  stackRestore(stack: number): void;
  /** The program's: hands on the output its console still gathers. */
  _tolvane_page_flush(): void;
  _tolvane_page_answer(m: number, M: number, r: number, which: number): number;
}

interface Window {
  Module: TolvaneModule;
}

declare var Module: TolvaneModule;

/** emscripten's: a new instance of the program on `module`. */
declare function createTolvane(module: Partial<TolvaneModule>): Promise<TolvaneModule>;

/** The program's version, defined by the build (web/page.cmake). */
declare const TOLVANE_VERSION: string | undefined;
