# Helpers of make-sample-units.sh and make-sample-bootstrapper.sh, sourced once SOURCE (the repository)
# and OUT (the sample repository) are set.

# FILE.sig with the demo signer of OUT.
sign() { bash "$SOURCE/scripts/make-sample-repo.sh" sign "$OUT" "$1"; }
sha() { openssl dgst -sha256 -r "$1" | cut -d' ' -f1; }
# A tar stream as a gzip file of stored blocks: a Debug build's programs are hundreds of megabytes, packed
# for every test that makes a sample repository, and compressing them cost more than all else here.
pack() { bsdtar -czf - --options 'gzip:compression-level=0,gzip:!timestamp' @-; }
both() { echo "{\"perMachine\": \"$1\", \"perUser\": \"$1\"}"; }
