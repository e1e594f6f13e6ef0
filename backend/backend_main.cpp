#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Minimal stand-in until the real server lands: answers every request with 404.
int main(int argc, char** argv) {
  int port = 8081;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--port") port = std::atoi(argv[i + 1]);
  }
  httplib::Server server;
  server.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    res.set_content(R"({"success":false,"path":")" + req.path +
                        R"(","statusCode":404,"message":"Not found","data":null})",
                    "application/json");
  });
  if (!server.bind_to_port("127.0.0.1", port)) {
    std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("listening on 127.0.0.1:%d\n", port);
  std::fflush(stdout);
  server.listen_after_bind();
  return 0;
}
