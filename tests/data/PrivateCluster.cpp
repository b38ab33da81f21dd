/*
 * Runs a PostgreSQL cluster of its own for a test suite through bash functions sourced from
 * scripts/lib/pg.sh. The constructor starts it and keeps the folder and port it reports, stop and
 * start halt and restart the server in that folder, and the destructor stops it. Every command
 * goes through shell, which hands folder and port to a fresh bash as positional arguments.
 */
#include "tests/data/PrivateCluster.h"

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace esd::test {

PrivateCluster::PrivateCluster() {
    // The last line: initdb warns on stderr before it.
    const std::string output = shell("pg_start >/dev/null; echo \"$PG_DIR $PG_PORT\"");
    // Starts the search before the final character, which is the output's own closing newline, so
    // the newline found ends the line before last: for "warning\n/tmp/d 5433\n" the text after it
    // is "/tmp/d 5433\n".
    const std::size_t lastLine = output.find_last_of('\n', output.size() - 2);
    std::istringstream made(output.substr(lastLine == std::string::npos ? 0 : lastLine + 1));
    made >> m_dir >> m_port;
    if (m_dir.empty() || m_port.empty()) {
        throw std::runtime_error("the private PostgreSQL cluster did not say where it runs");
    }
}

PrivateCluster::~PrivateCluster() {
    try {
        shell("pg_stop");
    } catch (const std::exception&) {
        // Nothing more can be done about a cluster that will not stop; its folder stays in /tmp.
    }
}

std::string PrivateCluster::url() const {
    return "postgresql://esd@127.0.0.1:" + m_port + "/postgres";
}

void PrivateCluster::stop() {
    shell("pg_server_stop");
}

void PrivateCluster::start() {
    shell("pg_server_start");
}

namespace {

// One word for sh, whatever it holds.
std::string shellWord(const std::string& text) {
    // Wraps the text in single quotes; each quote inside becomes '\'' (close, escaped quote,
    // reopen), so "it's" gives 'it'\''s'.
    std::string word = "'";
    for (const char c : text) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
}

}  // namespace

std::string PrivateCluster::shell(const std::string& commands) const {
    const std::string script =
        "set -e; source \"$1\"; pg_find_bin; pg_runner; PG_DIR=\"$2\"; PG_PORT=\"$3\"; " + commands;
    // The script is one quoted word; the word bash after it becomes $0, so the library path,
    // folder and port arrive as $1, $2 and $3.
    const std::string command = "bash -c " + shellWord(script) + " bash " +
                                shellWord(ESD_SOURCE_DIR "/scripts/lib/pg.sh") + " " +
                                shellWord(m_dir) + " " + shellWord(m_port) + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    if (!pipe) {
        throw std::runtime_error("bash could not be started");
    }
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        output += buffer;
    }
    const int status = pclose(pipe.release());
    // Failing to wait, ending by signal or exiting non-zero all throw, with the commands and
    // everything they printed, stderr included.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("PostgreSQL cluster command failed: " + commands + "\n" + output);
    }
    return output;
}

}  // namespace esd::test
