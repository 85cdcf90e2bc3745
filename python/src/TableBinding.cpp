/*
 * Runs the command line's csv command inside the Python process and hands its output back as
 * Python objects. The command writes to two temporary files that stand in for its output and error
 * streams; they are read back whole once it returns. Parsing a table into columns and expanding
 * folders are passed on to CsvColumns and cli::ExpandInputs.
 */
#include "python/src/TableBinding.h"

#include <pybind11/stl.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/EventOptions.h"
#include "cli/FileList.h"
#include "python/src/CsvColumns.h"

namespace py = pybind11;

namespace pybinding {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File TemporaryFile() {
    File file(std::tmpfile(), &std::fclose);
    if (!file) throw std::runtime_error("no temporary file for the table");
    return file;
}

std::string ReadBack(std::FILE* file) {
    std::string bytes;
    // The position stands at the end of what was written, and C requires a repositioning between
    // writing to a stream and reading from it.
    std::rewind(file);
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    return bytes;
}

// `kelvane-cli csv ARGS...` in this process: its exit status, the table's
// bytes and the lines that name the files refused.
py::tuple RunCsv(std::vector<std::string> args) {
    // This status stands when no listed command is named csv or when TakeEventOptions turns the
    // arguments down.
    int status = cli::kExitUsage;
    std::string table, refusals;
    {
        // No Python object may be touched inside this block. The lock is back at the closing
        // brace, before the tuple is made.
        py::gil_scoped_release free;
        const File out = TemporaryFile(), err = TemporaryFile();
        cli::Io io;
        io.out = out.get();
        io.err = err.get();
        for (const cli::Command& command : cli::CsvCommands())
            if (command.name == "csv" && cli::TakeEventOptions(command.name, args, io)) status = command.run(args, io);
        table = ReadBack(out.get());
        refusals = ReadBack(err.get());
    }
    return py::make_tuple(status, py::bytes(table), py::str(refusals));
}

}  // namespace

void BindTables(py::module_& module) {
    module.def("run_csv", &RunCsv, py::arg("args"),
               "Runs the command line's csv command with the arguments after 'csv': (exit status, table bytes, "
               "the lines that name the files refused).");
    module.def(
        "csv_columns", [](const py::bytes& table) { return CsvColumns(std::string_view(table)); }, py::arg("table"),
        "The columns of a CSV table of the command line: [(name, values, empty fields or None)], the numbers "
        "exactly as written (int64 when all are whole, else float32), other columns as lists of str.");
    module.def(
        "files",
        [](const std::vector<std::string>& inputs) {
            py::gil_scoped_release free;
            return cli::ExpandInputs(inputs);
        },
        py::arg("paths_or_folders"),
        "The C3D files the files and folders name, in the order the command line runs them.");
}

}  // namespace pybinding
