/*
 * Makes a self-signed test authority and server certificates signed by it, all stored as PEM
 * files. Both kinds start from the same basic certificate, then get their issuer, their extensions
 * and last their signature. The authority is handed on as file paths, so issuing reads it back
 * from disk and also works with one made in an earlier run. Failures return false and describe
 * themselves through the optional error string.
 */
#include "tools/levelserver/Certificates.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <arpa/inet.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

namespace levelserver {
namespace {

// One deleter with two overloads serves both OpenSSL types, so every early return below releases
// its key and certificate.
struct Freer {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer>;
using Cert = std::unique_ptr<X509, Freer>;

// Always returns false, so callers can write "return fail(...)". When OpenSSL has an error queued,
// the oldest one is appended; otherwise the text stands alone, as when a file cannot be opened.
bool fail(std::string* error, const std::string& what) {
    if (error) {
        const unsigned long code = ERR_get_error();
        char buf[256] = {};
        if (code) ERR_error_string_n(code, buf, sizeof buf);
        *error = what + (code ? std::string(": ") + buf : std::string());
    }
    return false;
}

bool isIpAddress(const std::string& name) {
    // Sixteen bytes hold an IPv6 address, the larger of the two results.
    unsigned char buf[16];
    return ::inet_pton(AF_INET, name.c_str(), buf) == 1 ||
           ::inet_pton(AF_INET6, name.c_str(), buf) == 1;
}

bool addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context tells OpenSSL whose data to use: the "hash" key identifier is computed from the
    // subject's public key, so that key must already be set in cert.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stores a copy, so ours is freed whether or not it succeeded.
    X509_EXTENSION_free(ext);
    return ok;
}

// A certificate for `key` with a random serial number and the common name,
// valid from a minute ago for `days`.
Cert newCertificate(EVP_PKEY* key, const std::string& commonName, int days) {
    Cert cert(X509_new());
    if (!cert) return nullptr;
    // The field counts from zero, so 2 means X.509 version 3, which extensions require.
    X509_set_version(cert.get(), 2);
    std::random_device random;
    // The mask keeps 31 bits, so the number is never negative, even where long has 32 bits.
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), static_cast<long>(random() & 0x7fffffff));
    // Starting a minute back tolerates a peer whose clock runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(days) * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    // This points into the certificate itself, so the entries added below need no set call. Issuer
    // and signature are left to the caller.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Level server (test)"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    return cert;
}

// Writes the certificate first, so a failure on the key leaves the new certificate on disk.
bool writePem(const std::string& certFile, X509* cert, const std::string& keyFile, EVP_PKEY* key,
              std::string* error) {
    FILE* c = std::fopen(certFile.c_str(), "wb");
    if (!c) return fail(error, "cannot write " + certFile);
    const bool certOk = PEM_write_X509(c, cert) == 1;
    std::fclose(c);
    if (!certOk) return fail(error, "cannot write " + certFile);
    FILE* k = std::fopen(keyFile.c_str(), "wb");
    if (!k) return fail(error, "cannot write " + keyFile);
    ::fchmod(::fileno(k), 0600);
    // No cipher is given, so readKey can load the key without a passphrase.
    const bool keyOk = PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(k);
    if (!keyOk) return fail(error, "cannot write " + keyFile);
    return true;
}

// Null stands for both a file that cannot be opened and one without a readable key; readCert works
// the same way.
Key readKey(const std::string& file) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return nullptr;
    Key key(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    return key;
}

Cert readCert(const std::string& file) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return nullptr;
    Cert cert(PEM_read_X509(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    return cert;
}

}  // namespace

bool makeAuthority(const std::string& dir, const std::string& stem, int days, Authority& out,
                   std::string* error) {
    std::error_code ec;
    // An error here is not reported by itself; if the folder is unusable, writePem fails when it
    // opens the files.
    std::filesystem::create_directories(dir, ec);
    Key key(EVP_RSA_gen(2048));
    if (!key) return fail(error, "cannot make a key");
    Cert cert = newCertificate(key.get(), "Level server test authority", days);
    if (!cert) return fail(error, "cannot make a certificate");
    // Issuer equal to subject is what makes this a self-signed root.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get()));
    if (!addExtension(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !addExtension(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !addExtension(cert.get(), cert.get(), NID_subject_key_identifier, "hash"))
        return fail(error, "cannot set the authority's extensions");
    // Signing comes last because the signature covers the names, dates and extensions set before
    // it. X509_sign returns the signature's size, or 0 on failure.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) <= 0) return fail(error, "cannot sign");
    out.certFile = dir + "/" + stem + ".pem";
    out.keyFile = dir + "/" + stem + "-key.pem";
    return writePem(out.certFile, cert.get(), out.keyFile, key.get(), error);
}

bool issueServerCertificate(const Authority& authority, const std::vector<std::string>& names,
                            int days, const std::string& certFile, const std::string& keyFile,
                            std::string* error) {
    if (names.empty()) return fail(error, "no names for the certificate");
    Cert caCert = readCert(authority.certFile);
    Key caKey = readKey(authority.keyFile);
    if (!caCert || !caKey) return fail(error, "cannot read the authority");
    Key key(EVP_RSA_gen(2048));
    if (!key) return fail(error, "cannot make a key");
    // The first name also becomes the common name; all names go into the alternative names below.
    Cert cert = newCertificate(key.get(), names.front(), days);
    if (!cert) return fail(error, "cannot make a certificate");
    // Must equal the authority's subject, since verifiers use it to find the signing certificate.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(caCert.get()));
    std::string alt;
    for (const std::string& n : names) {
        if (!alt.empty()) alt += ",";
        alt += (isIpAddress(n) ? "IP:" : "DNS:") + n;
    }
    if (!addExtension(cert.get(), caCert.get(), NID_basic_constraints, "critical,CA:FALSE") ||
        !addExtension(cert.get(), caCert.get(), NID_ext_key_usage, "serverAuth") ||
        !addExtension(cert.get(), caCert.get(), NID_subject_alt_name, alt))
        return fail(error, "cannot set the certificate's extensions");
    // Signed with the authority's key, while the certificate carries the new server key.
    if (X509_sign(cert.get(), caKey.get(), EVP_sha256()) <= 0) return fail(error, "cannot sign");
    return writePem(certFile, cert.get(), keyFile, key.get(), error);
}

// Each successful call replaces both pairs with new keys, so clients must then trust the new
// ca.pem. The server pair is not attempted if the authority fails.
bool makeLoopbackCertificates(const std::string& dir, std::string* error) {
    Authority ca;
    return makeAuthority(dir, "ca", 3650, ca, error) &&
           issueServerCertificate(ca, {"127.0.0.1", "::1", "localhost"}, 3650, dir + "/server.pem",
                                  dir + "/server-key.pem", error);
}

}  // namespace levelserver
