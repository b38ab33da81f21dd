#pragma once
// A PostgreSQL cluster of one test's own (scripts/lib/pg.sh), for cases that stop or restart the
// server, which the cluster other tests share must never see. Removed by the destructor.
#include <string>

namespace esd::test {

class PrivateCluster {
public:
    PrivateCluster();  // creates and starts it; throws std::runtime_error when it cannot
    ~PrivateCluster();
    PrivateCluster(const PrivateCluster&) = delete;
    PrivateCluster& operator=(const PrivateCluster&) = delete;

    std::string url() const;
    // A fast shutdown, as an administrator's stop or restart: the server ends every session
    // (57P01) and waits for them to go. start() brings it back on the same port.
    void stop();
    void start();

private:
    // Runs `commands` in bash with pg.sh loaded and this cluster's folder and port set; its
    // output. Throws when they fail.
    std::string shell(const std::string& commands) const;

    std::string m_dir;
    std::string m_port;
};

}  // namespace esd::test
