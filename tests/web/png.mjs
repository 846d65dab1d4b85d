// png.mjs: reading the RGB pixels of a PNG file as the runners write it (8-bit RGB or RGBA,
// or a palette of 1, 2, 4 or 8 bits; not interlaced, any row filter), for comparing shots by their pixels. Leans on node's zlib.
import { inflateSync } from "node:zlib";

export function decodePng(bytes) {
  const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  if (!signature.every((b, i) => bytes[i] === b)) throw new Error("not a PNG file");
  let width = 0, height = 0, channels = 0, depth = 8, palette = null;
  const idat = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      const colour = body[9], interlace = body[12];
      const indexed = colour === 3 && [1, 2, 4, 8].includes(depth);
      if ((!indexed && (depth !== 8 || (colour !== 2 && colour !== 6))) || interlace !== 0)
        throw new Error(`unsupported PNG: depth ${depth}, colour type ${colour}`);
      channels = colour === 2 ? 3 : colour === 6 ? 4 : 1;
    } else if (type === "PLTE") {
      palette = Buffer.from(body);
    } else if (type === "IDAT") {
      idat.push(body);
    } else if (type === "IEND") {
      break;
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  if (channels === 1 && !palette) throw new Error("a palette PNG without its palette");
  const stride = Math.ceil((width * channels * depth) / 8);
  // The row filters work on whole bytes: a pixel of fewer bits counts as one byte.
  const unit = Math.max(1, (channels * depth) >> 3);
  const out = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= unit ? line[i - unit] : 0, b = previous[i];
      const c = i >= unit ? previous[i - unit] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) throw new Error(`bad PNG row filter ${filter}`);
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      if (channels === 1) {
        const bit = x * depth, index = (line[bit >> 3] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        palette.copy(out, (y * width + x) * 3, index * 3, index * 3 + 3);
      } else {
        line.copy(out, (y * width + x) * 3, x * channels, x * channels + 3);
      }
    }
    previous = line;
  }
  return { width, height, rgb: out };
}
