#pragma once
// Certificates for serving levels over HTTPS on a development machine and in
// tests: a certificate authority of our own, and server certificates it signs
// for the names a test needs. Keys are 2048-bit RSA, signatures SHA-256; files
// are PEM. Nothing here is meant for a public server.
#include <string>
#include <vector>

namespace levelserver {

struct Authority {
    std::string certFile;  // the CA certificate: what clients trust
    std::string keyFile;   // its private key
};

// Makes a new authority, valid for `days`, writing dir/<stem>.pem and
// dir/<stem>-key.pem. False, with the reason in *error, on failure.
bool makeAuthority(const std::string& dir, const std::string& stem, int days, Authority& out,
                   std::string* error = nullptr);

// Issues a server certificate for `names` (host names and IP addresses, each
// becomes a subject alternative name; the first is also the common name),
// signed by the authority, valid for `days`.
bool issueServerCertificate(const Authority& authority, const std::vector<std::string>& names,
                            int days, const std::string& certFile, const std::string& keyFile,
                            std::string* error = nullptr);

// The set the build makes for loopback: dir/ca.pem, dir/ca-key.pem and
// dir/server.pem, dir/server-key.pem for 127.0.0.1, ::1 and localhost.
bool makeLoopbackCertificates(const std::string& dir, std::string* error = nullptr);

}  // namespace levelserver
